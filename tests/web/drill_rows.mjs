// The rows both browsers run, each engine driving keys and the pointer its own way: a page here
// is anything with `evaluate(fn, arg)`; `press` takes a key as playwright names it ('Tab',
// 'Control+Space', 'a'); `click(name)` presses a control at its centre; `clickAt(x, y)` presses
// a page point.
import assert from 'node:assert/strict';

import { PICTURE, STATUS, checkPlaces, pagePoint, readForm } from './program_page.mjs';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits for a state that stays once reached, asking every 50 ms, for at most 60 s.
export async function until(holds) {
  const end = Date.now() + 60000;
  while (!(await holds())) {
    if (Date.now() > end) throw new Error(`not reached in 60 s: ${holds}`);
    await sleep(50);
  }
}

export function drillButtons(program) {
  return {
    STEP: program.byText('ひとつずつ').name,
    RUN: program.byText('タイマーで').name,
    END: program.byText('おわる').name,
  };
}

// key, control focused, what must follow
export function keyRows(program) {
  const { STEP } = drillButtons(program);
  const toggled = (b, a) => a.controls.CheckBox1.checked === !b.controls.CheckBox1.checked;
  const kept = (b, a) => a.controls.CheckBox1.checked === b.controls.CheckBox1.checked;
  const radio3 = (b, a) => a.controls.RadioButton3.checked && !a.controls.RadioButton1.checked;
  const nextItem = (b, a) => a.controls.ListBox1.selected === b.controls.ListBox1.selected + 1;
  const halfStep = (b, a) => a.controls.Label6.text !== b.controls.Label6.text ||
    a.controls.Label1.text !== b.controls.Label1.text;
  const still = (b, a) => a.controls.Label1.text === b.controls.Label1.text &&
    a.controls.Label5.text === b.controls.Label5.text &&
    a.controls.Label6.text === b.controls.Label6.text;
  return [
    ['Space', 'CheckBox1', 'toggles once', toggled],
    ['Control+Space', 'CheckBox1', 'toggles once, as Space does', toggled],
    ['Alt+Space', 'CheckBox1', 'does nothing', kept],
    ['Enter', 'CheckBox1', 'does nothing', kept],
    ['Space', 'RadioButton3', 'checks it', radio3],
    ['Shift+Space', 'RadioButton3', 'checks it, as Space does', radio3],
    ['ArrowDown', 'RadioButton1', 'moves nothing',
      (b, a) => a.focused === 'RadioButton1' && a.controls.RadioButton1.checked],
    ['ArrowDown', 'ListBox1', 'selects the next item', nextItem],
    ['End', 'ListBox1', 'selects the last item',
      (b, a) => a.controls.ListBox1.selected === a.controls.ListBox1.items.length - 1],
    ['Control+ArrowDown', 'ListBox1', 'selects the next item, as ArrowDown does', nextItem],
    ['Enter', STEP, 'takes a half-step', halfStep],
    ['Space', STEP, 'takes a half-step', halfStep],
    ['Control+Enter', STEP, 'does nothing', still],
    ['Shift+Space', STEP, 'does nothing', still],
  ];
}

// One key row on a freshly opened page.
export async function checkKeyRow(page, program, [key, name, , holds], press) {
  await page.evaluate((n) => {
    const el = document.getElementById(n);
    (el.querySelector('input') || el).focus();
  }, name);
  const before = await readForm(page, program);
  assert.equal(before.focused, name);
  await press(key);
  const after = await readForm(page, program);
  assert.ok(holds(before, after), `${key} on ${name}: ${JSON.stringify(after.controls[name])}`);
}

// Tab (or Shift+Tab) from the first control: every control once in Tab order (or against it),
// wrapping around.
export async function checkTabOrder(page, program, press, key = 'Tab') {
  const order = program.tabOrder.map((c) => c.name);
  assert.equal((await readForm(page, program)).focused, order[0]);
  const seen = [];
  for (let i = 0; i < order.length; ++i) {
    await press(key);
    seen.push((await readForm(page, program)).focused);
  }
  const expected = key === 'Tab' ? [...order.slice(1), order[0]] : [...order].reverse();
  assert.deepEqual(seen, expected, `${key} from ${order[0]}`);
}

// Records when each half-step changed the drill's texts (one observer callback per task that
// changed them), and when the press that starts the timer was made: the event's own time stamp,
// taken before any handler of the program ran, so the timer cannot have started earlier.
export async function watchHalfSteps(page) {
  await page.evaluate(() => {
    window.halfSteps = [];
    window.pressedAt = null;
    for (const type of ['pointerdown', 'mousedown']) {
      addEventListener(type, (e) => { window.pressedAt ??= e.timeStamp; }, { capture: true });
    }
    const observer = new MutationObserver(() => window.halfSteps.push(performance.now()));
    for (const id of ['Label5', 'Label6']) {
      observer.observe(document.getElementById(id),
        { childList: true, characterData: true, subtree: true });
    }
  });
}

export async function halfStepsSeen(page, count) {
  await until(async () => (await page.evaluate(() => window.halfSteps.length)) >= count);
  return page.evaluate((n) => ({
    pressedAt: window.pressedAt, times: window.halfSteps.slice(0, n),
  }), count);
}

const drillTexts = (state) => [state.controls.Label5.text, state.controls.Label6.text];

// The timer row: after a press on タイマーで, the click's half-step at once, then one a pace (1 s:
// the list's first item) after the timer started, which was no earlier than the press. A
// loaded machine may make a tick late; none may come before its deadline. A single step stops
// the run: the texts stay over three paces.
export async function checkTimerRun(page, program, click) {
  const { RUN, STEP } = drillButtons(program);
  await watchHalfSteps(page);
  await click(RUN);
  const { pressedAt, times } = await halfStepsSeen(page, 4);
  assert.ok(pressedAt !== null, 'the press was not seen');
  for (let k = 1; k < times.length; ++k) {
    assert.ok(times[k] - pressedAt >= k * 1000 - 2,
      `half-step ${k} came early: pressed at ${pressedAt}, half-steps at ${times}`);
  }
  await click(STEP);
  const stopped = drillTexts(await readForm(page, program));
  await sleep(3000);
  assert.deepEqual(drillTexts(await readForm(page, program)), stopped);
}

// A page held back as a hidden tab's timers are: right after the click's own half-step the
// page's thread is kept busy for 3.5 paces, so every tick due meanwhile is overdue when it is
// free again. It catches up by the timer rules: one half-step on its return, the next on the
// timer's grid. (The hold starts in the page itself, not at the test's word, which a loaded
// machine could bring after the first tick.)
export async function checkHeldBack(page, program, click) {
  const { RUN } = drillButtons(program);
  await watchHalfSteps(page);
  await page.evaluate(() => {
    const hold = new MutationObserver(() => {
      hold.disconnect();
      const end = performance.now() + 3500;
      while (performance.now() < end) { /* busy */ }
    });
    for (const id of ['Label5', 'Label6']) {
      hold.observe(document.getElementById(id),
        { childList: true, characterData: true, subtree: true });
    }
  });
  await click(RUN);
  const { pressedAt, times: [start, back, next] } = await halfStepsSeen(page, 3);
  assert.ok(back - start >= 3500, `a half-step ran while held back: ${back - start} ms`);
  // The missed ticks are not run one after another: the next comes at the first point of
  // the timer's grid after the return (late on a loaded machine, never early). The grid
  // started between the press and the click's own half-step, so its first point after the
  // return is at least the one of the latest start, less that span.
  const span = start - pressedAt;
  const latestGridPoint = start + Math.ceil((back - start) / 1000) * 1000;
  const earliest = Math.max(back, latestGridPoint - span);
  assert.ok(next >= earliest - 2,
    `a burst: back after ${back - start} ms, then the next after ${next - start} ms`);
}

// Counts, in the page, every timer, animation frame and message callback that runs, and keeps
// the timers and frames armed and not yet run or cleared. Installed before the page's own
// scripts where the browser allows it, so that nothing the page arms escapes. Only what the
// page's own files arm counts: WebKitWebDriver runs each script of the test in the page under a
// timer of its own.
export function countWakes() {
  if (window.wakes) return;
  const wakes = { ran: 0, armed: new Set(), kinds: {} };
  window.wakes = wakes;
  const ran = (kind) => { ++wakes.ran; wakes.kinds[kind] = (wakes.kinds[kind] || 0) + 1; };
  const fromPage = () => String(new Error().stack).includes(`${location.origin}/`);
  const wrap = (arm, disarm, kind, repeats) => {
    const armOriginal = window[arm];
    const disarmOriginal = window[disarm];
    window[arm] = function (fn, ...rest) {
      if (!fromPage()) return armOriginal.call(window, fn, ...rest);
      const id = armOriginal.call(window, function (...args) {
        if (!repeats) wakes.armed.delete(`${kind}:${id}`);
        ran(kind);
        return typeof fn === 'function' ? fn.apply(this, args) : undefined;
      }, ...rest);
      wakes.armed.add(`${kind}:${id}`);
      return id;
    };
    window[disarm] = function (id) {
      wakes.armed.delete(`${kind}:${id}`);
      return disarmOriginal.call(window, id);
    };
  };
  wrap('setTimeout', 'clearTimeout', 'timeout', false);
  wrap('setInterval', 'clearInterval', 'interval', true);
  wrap('requestAnimationFrame', 'cancelAnimationFrame', 'frame', false);
  if (window.requestIdleCallback) wrap('requestIdleCallback', 'cancelIdleCallback', 'idle', false);
  // Messages to the window or to a channel's port: what a zero-delay loop would post itself.
  addEventListener('message', () => ran('message'), { capture: true });
  const listen = MessagePort.prototype.addEventListener;
  MessagePort.prototype.addEventListener = function (type, ...rest) {
    if (type === 'message') listen.call(this, type, () => ran('port'));
    return listen.call(this, type, ...rest);
  };
  const onmessage = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    ...onmessage,
    set(fn) {
      onmessage.set.call(this, fn && function (...args) {
        ran('port');
        return fn.apply(this, args);
      });
    },
  });
}

const readWakes = (page) => page.evaluate(() => ({
  ran: window.wakes.ran, armed: [...window.wakes.armed], kinds: window.wakes.kinds,
  halfSteps: window.halfSteps ? window.halfSteps.length : 0,
}));
const resetWakes = (page) => page.evaluate(() => {
  window.wakes.ran = 0;
  window.wakes.kinds = {};
});

// Three seconds of nothing once the last task (the announcement an action posted) has run and
// disarmed the timer; returns what `measure` (the browser's own reading of the page's task
// time, where it has one) grew by meanwhile.
async function assertIdle(page, when, measure) {
  await until(async () => (await readWakes(page)).armed.length === 0).catch(async () => {
    assert.fail(`${when}: a timer stays armed: ${(await readWakes(page)).armed}`);
  });
  await resetWakes(page);
  const before = await measure();
  await sleep(3000);
  const idle = await readWakes(page);
  const spent = (await measure()) - before;
  assert.equal(idle.ran, 0, `${when}: ${JSON.stringify(idle.kinds)} ran in 3 s`);
  assert.deepEqual(idle.armed, [], `${when}: a timer is armed`);
  return spent;
}

// The page wakes only for the drill's deadlines: nothing runs while the form waits, and nothing
// again once a single step stopped the timer. While it runs, two wakes a half-step: the tick,
// and the announcement of its texts, which waits until the event under way has returned
// (Announcer). The browser's one timer is armed for the earliest deadline only; a wake that
// comes before it by the page's clock only re-arms, at most once a tick.
export async function checkIdleWakes(page, program, click, measure = async () => NaN) {
  const { RUN, STEP } = drillButtons(program);
  const drawn = await assertIdle(page, 'the form drawn', measure);
  await watchHalfSteps(page);
  await click(RUN);
  await halfStepsSeen(page, 4);
  const run = await readWakes(page);
  // The first half-step is the click's own; each later one is a tick. The announcement of the
  // last may not have run yet.
  const ticks = run.halfSteps - 1;
  assert.ok(run.ran >= 2 * ticks && run.ran <= 3 * ticks + 1,
    `${run.ran} wakes for ${ticks} ticks: ${JSON.stringify(run.kinds)}`);
  assert.ok(run.armed.length <= 1, `more than one timer armed: ${run.armed}`);
  await click(STEP);
  const stopped = await assertIdle(page, 'stopped by a single step', measure);
  return { run, idle: { drawn, stopped } };
}

// Random clicks and keys from a fixed seed: after every action one radio button is checked, the
// list has a selection and the status is well formed. おわる is never pressed; when the focus
// lands on it, Tab moves on.
export async function randomRun(page, program, { press, clickAt }, { seed, actions }) {
  console.log(`random run: seed ${seed}, ${actions} actions (the same seed replays them)`);
  const { END } = drillButtons(program);
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const keys = ['Tab', 'Shift+Tab', 'Space', 'Enter', 'ArrowUp', 'ArrowDown', 'Home', 'End',
    'Control+Space', 'a'];
  const targets = program.list.filter((c) => c.rect && c.name !== END);
  const radios = program.list.filter((c) => c.class === 'TRadioButton');
  for (let i = 0; i < actions; ++i) {
    if (random() < 0.5) {
      await press(keys[Math.floor(random() * keys.length)]);
      if ((await readForm(page, program)).focused === END) await press('Tab');
    } else {
      const c = targets[Math.floor(random() * targets.length)];
      const state = await readForm(page, program);
      const [x, y, w, h] = state.controls[c.name].rect;
      const p = pagePoint(state, [x + random() * w, y + random() * h, 0, 0]);
      await clickAt(p.x, p.y);
    }
    const state = await readForm(page, program);
    assert.equal(radios.filter((r) => state.controls[r.name].checked).length, 1, `step ${i}`);
    assert.ok(state.controls.ListBox1.selected >= 0, `step ${i}: the list lost its selection`);
    const s = state.controls.Label6.text;
    assert.ok(s === '' || s === 'Label6' || STATUS.test(s), `step ${i}: status "${s}"`);
  }
}

// What a form shows checked and selected: the names of its checked controls, and each list's
// selected item.
export function marksOf(state) {
  const controls = Object.entries(state.controls);
  return {
    checked: controls.filter(([, c]) => c.checked).map(([name]) => name).sort(),
    selected: Object.fromEntries(controls.filter(([, c]) => c.items.length)
      .map(([name, c]) => [name, c.selected])),
  };
}

// Before the program runs (its script loads but never starts it), the page shows the picture of
// the form the build drew into it: fitted to the viewport, at the live form's places, with the
// marks the live form starts with (`liveMarks`, marksOf), and inert, so that nothing on it can be
// pressed or focused or is read out.
export async function checkPicture(page, program, width, height, liveMarks) {
  // Its style sheet is in once the picture has its size.
  await until(() => page.evaluate((s) => document.querySelector(s)?.offsetWidth > 0, PICTURE));
  const picture = await readForm(page, program, PICTURE);
  checkPlaces(picture, program, width, height);
  assert.deepEqual(marksOf(picture), liveMarks);
  const forms = await page.evaluate(() => [...document.querySelectorAll('.form')]
    .map((f) => [f.classList.contains('picture'), f.inert]));
  assert.deepEqual(forms, [[true, true]]);
}

// A program that cannot be loaded or started leaves no picture of a form that cannot work, and
// says so.
export async function checkFailedStart(page) {
  await until(() => page.evaluate(() => !document.getElementById('failed').hidden));
  assert.equal(await page.evaluate(() => document.querySelectorAll('.form').length), 0);
}

// The page's security policy is in force for all that follows it: a script added to the page
// does not run, and a fetch from another origin is refused, each with a report.
export async function checkPolicy(page) {
  await page.evaluate(() => {
    window.refusedByPolicy = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.refusedByPolicy.push(e.effectiveDirective.replace(/-elem$/, '')));
    const script = document.createElement('script');
    script.textContent = 'window.addedScriptRan = true;';
    document.head.appendChild(script);
    fetch('http://127.0.0.2:9/').catch(() => {});
  });
  await until(() => page.evaluate(() => window.refusedByPolicy.length >= 2));
  const seen = await page.evaluate(() => [window.addedScriptRan === true,
    [...window.refusedByPolicy].sort()]);
  assert.deepEqual(seen, [false, ['connect-src', 'script-src']]);
}
