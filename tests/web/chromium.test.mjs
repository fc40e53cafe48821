// The desktop acceptance table in Debian's Chromium (the engine of Chromebooks), driven through
// the DevTools protocol by playwright-core: texts, places at two viewport sizes and two pixel
// ratios, keys and Tab order, the timer rules, no wake while idle, the end text, touch gestures,
// the accessibility tree, an offline reload, no request to another origin, and a random-input
// run with a fixed seed. The rows WebKit runs too are in drill_rows.mjs. Every figure compared
// comes from the program map the build wrote from the layouts.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { chromium } from 'playwright-core';

import {
  checkFailedStart, checkHeldBack, checkIdleWakes, checkKeyRow, checkPicture, checkPolicy,
  checkTabOrder, checkTimerRun, countWakes, drillButtons, keyRows, marksOf, randomRun, until,
} from './drill_rows.mjs';
import {
  LIVE_FORM_DRAWN, PICTURE, STATUS, checkPlaces, loadProgramMap, pagePoint, readForm,
} from './program_page.mjs';
import { serve, siteVariant } from './static_server.mjs';

const SITE = process.env.TALLYFOX_WEB_SITE;
const CHROMIUM = '/usr/bin/chromium';
const ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];

const program = loadProgramMap();
let server;
let browser;
const foreign = [];

before(async () => {
  assert.ok(SITE && existsSync(`${SITE}/index.html`), `no built page in ${SITE}`);
  server = await serve(SITE);
  browser = await chromium.launch({ executablePath: CHROMIUM, args: ARGS, headless: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh profile and page at a viewport and pixel ratio, with the live form drawn (`drawn`
// false: just loaded); `wakes` counts the page's timer and message callbacks from before its
// own scripts run (countWakes). `origin` serves another site.
async function open({ width = 500, height = 700, scale = 1, touch = false, wakes = false,
  origin = server.origin, drawn = true } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
  });
  if (wakes) await context.addInitScript(countWakes);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => {
    if (new URL(r.url()).origin !== origin) foreign.push(r.url());
  });
  await page.goto(origin + '/');
  if (drawn) await page.waitForSelector(LIVE_FORM_DRAWN, { timeout: 60000 });
  return { context, page, errors };
}

const byName = (name) => program.controls[name];
const { STEP, END } = drillButtons(program);
const press = (page) => (key) => page.keyboard.press(key);

async function click(page, name) {
  const state = await readForm(page, program);
  const p = pagePoint(state, state.controls[name].rect);
  await page.mouse.click(p.x, p.y);
}

async function status(page) {
  return page.$eval('#Label6', (e) => e.textContent);
}

describe('texts and places', () => {
  for (const [width, height, scale] of [[500, 700, 1], [500, 700, 2], [320, 480, 1.5],
    [1024, 768, 2]]) {
    test(`${width}x${height} at ${scale}x: every control at its place, the whole form shown`,
      async () => {
        const { context, page, errors } = await open({ width, height, scale });
        const state = await readForm(page, program);
        assert.equal(state.title, program.caption);
        checkPlaces(state, program, width, height);
        // The picture the page showed while the program started is gone.
        assert.equal(await page.evaluate(() => document.querySelectorAll('.form').length), 1);
        const scroll = await page.evaluate(() => [document.scrollingElement.scrollWidth,
          document.scrollingElement.scrollHeight]);
        assert.ok(scroll[0] <= width && scroll[1] <= height, `page scrolls: ${scroll}`);
        // Each marked text shows whole inside its control.
        const clipped = await page.evaluate(() => [...document.querySelectorAll('.marked')]
          .filter((m) => m.querySelector('span').getBoundingClientRect().right >
            m.getBoundingClientRect().right + 0.5).map((m) => m.id));
        assert.deepEqual(clipped, []);
        const face = await page.evaluate(() => document.fonts.check('12px "Noto Sans CJK JP"', 'ぽ'));
        assert.ok(face, 'the subset face is not loaded');
        assert.deepEqual(errors, []);
        await context.close();
      });
  }
});

describe('before the program runs', () => {
  // What the live form starts with checked and selected, which the picture shows too.
  let liveMarks;
  before(async () => {
    const { context, page } = await open();
    liveMarks = marksOf(await readForm(page, program));
    await context.close();
  });
  for (const [width, height, scale] of [[500, 700, 1], [320, 480, 1.5]]) {
    test(`${width}x${height} at ${scale}x: the page shows the form's picture, fitted and inert,`
      + ' and fits it again when the viewport turns', async () => {
        const unstarted = siteVariant(SITE, { empty: ['tallyfox2.js'] });
        const site = await serve(unstarted.folder);
        try {
          const { context, page, errors } = await open({ width, height, scale,
            origin: site.origin, drawn: false });
          await checkPicture(page, program, width, height, liveMarks);
          await page.setViewportSize({ width: height, height: width });
          await until(async () => (await readForm(page, program, PICTURE)).formRect.height
            <= width + 0.5);
          await checkPicture(page, program, height, width, liveMarks);
          assert.deepEqual(errors, []);
          await context.close();
        } finally {
          await site.close();
          unstarted.remove();
        }
      });
  }
  for (const missing of ['tallyfox2.js', 'tallyfox2.wasm']) {
    test(`without ${missing}, no form stays and the page says the program could not start`,
      async () => {
        const broken = siteVariant(SITE, { missing: [missing] });
        const site = await serve(broken.folder);
        try {
          const { context, page } = await open({ origin: site.origin, drawn: false });
          await checkFailedStart(page);
          await context.close();
        } finally {
          await site.close();
          broken.remove();
        }
      });
  }
});

describe('keys and Tab order', () => {
  test('Tab and Shift+Tab visit the controls in Tab order, wrapping around', async () => {
    const { context, page } = await open();
    // The first activation focuses the first control; Tab comes back to it.
    await checkTabOrder(page, program, press(page), 'Tab');
    await checkTabOrder(page, program, press(page), 'Shift+Tab');
    await context.close();
  });

  for (const row of keyRows(program)) {
    test(`${row[0]} on ${row[1]} ${row[2]}`, async () => {
      const { context, page } = await open();
      await checkKeyRow(page, program, row, press(page));
      await context.close();
    });
  }
});

describe('the drill', () => {
  test('single steps show a problem, then its answer, to the end text', async () => {
    const { context, page } = await open();
    await click(page, STEP);
    const first = await status(page);
    const m = STATUS.exec(first);
    assert.ok(m, first);
    const total = Number(m[2]);
    assert.equal(await page.$eval('#Label5', (e) => e.textContent), '');
    await click(page, STEP);
    assert.notEqual(await page.$eval('#Label5', (e) => e.textContent), '');
    for (let i = 2; i < 2 * total; ++i) await click(page, STEP);
    assert.equal(await status(page), `${total}/${total} ぜんぶおしまいです`);
    await context.close();
  });

  test('the timer takes half-steps at the list pace, never early, and a single step stops it',
    async () => {
      const { context, page } = await open();
      await checkTimerRun(page, program, (name) => click(page, name));
      await context.close();
    });

  test('idle, the page runs nothing and arms no timer; running, it wakes for its deadlines only',
    async () => {
      const { context, page } = await open({ wakes: true });
      // The browser's own reading of the page's task time over each idle span, for the log
      // only: it depends on the machine's load and includes the browser's own housekeeping.
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable');
      const taskMs = async () => 1000 * (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const { run, idle } = await checkIdleWakes(page, program, (name) => click(page, name),
        taskMs);
      console.log(`# wakes while the timer ran: ${run.ran} for ${run.halfSteps - 1} ticks; task `
        + `time in 3 idle seconds: ${idle.drawn.toFixed(1)} ms with the form drawn, `
        + `${idle.stopped.toFixed(1)} ms after the stop`);
      await context.close();
    });
});

describe('a page the browser held back', () => {
  test('catches up by the timer rules: one half-step on its return, the next on the grid',
    async () => {
      const { context, page } = await open();
      await checkHeldBack(page, program, (name) => click(page, name));
      await context.close();
    });
});

describe('touch', () => {
  test('a tap acts once, a long touch acts once and opens no menu, a double tap zooms nothing',
    async () => {
      const { context, page } = await open({ touch: true, scale: 2, width: 390, height: 700 });
      const cdp = await context.newCDPSession(page);
      // Every menu the page is asked for is refused, whatever asks: counted after the page's
      // own handlers have run.
      const menus = await page.evaluateHandle(() => {
        const seen = { allowed: 0 };
        addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) ++seen.allowed; });
        return seen;
      });
      const state = await readForm(page, program);
      const box = pagePoint(state, state.controls.CheckBox1.rect);
      const touch = async (type, p) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }],
      });
      const checked = async () => (await readForm(page, program)).controls.CheckBox1.checked;
      const before = await checked();
      await page.touchscreen.tap(box.x, box.y);
      assert.equal(await checked(), !before, 'a tap toggled it not exactly once');
      await touch('touchStart', box);
      await page.waitForTimeout(1500);
      await touch('touchEnd', box);
      const afterLong = await checked();
      assert.equal(afterLong, before, 'a long touch toggled it not exactly once');
      await page.evaluate(() => document.getElementById('CheckBox1').dispatchEvent(
        new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
      assert.equal(await menus.evaluate((s) => s.allowed), 0, 'a menu was let through');
      const label = pagePoint(state, state.controls.Label4.rect);
      await page.touchscreen.tap(label.x, label.y);
      await page.touchscreen.tap(label.x, label.y);
      const zoom = await page.evaluate(() => [visualViewport.scale, getSelection().toString()]);
      assert.deepEqual(zoom, [1, '']);
      await context.close();
    });
});

describe('accessibility', () => {
  test('every control has its name and role, and a half-step is heard in the live region',
    async () => {
      const { context, page } = await open();
      const tree = await page.accessibility.snapshot({ interestingOnly: false });
      const nodes = [];
      const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
      walk(tree);
      const role = { TRadioButton: 'radio', TCheckBox: 'checkbox', TButton: 'button',
        TListBox: 'listbox' };
      for (const c of program.list.filter((x) => role[x.class])) {
        const name = c.accessible_name || c.text;
        const node = nodes.find((n) => n.role === role[c.class] && (!name || n.name === name));
        assert.ok(node, `no ${role[c.class]} named ${name} (${c.name})`);
      }
      for (const item of byName('ListBox1').items) {
        assert.ok(nodes.find((n) => n.role === 'option' && n.name === item), `no option ${item}`);
      }
      await click(page, STEP);
      const heard = await page.$eval('#announcer', (e) => [e.getAttribute('aria-live'),
        e.textContent]);
      const shown = await page.evaluate(() => ['Label1', 'Label2', 'Label3', 'Label4']
        .map((n) => document.getElementById(n).textContent).join(' '));
      assert.equal(heard[0], 'polite');
      assert.ok(heard[1].startsWith(shown.trim()), `heard "${heard[1]}", shown "${shown}"`);
      await context.close();
    });
});

describe('offline, origins and the end', () => {
  test('after the first visit the drill starts with the network off', async () => {
    const { context, page } = await open();
    await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null));
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector(LIVE_FORM_DRAWN, { timeout: 60000 });
    await click(page, STEP);
    assert.match(await status(page), STATUS);
    const stored = await page.evaluate(() => [document.cookie, localStorage.length,
      sessionStorage.length]);
    assert.deepEqual(stored, ['', 0, 0]);
    await context.close();
  });

  test('おわる ends the program: the window closes, or the page says it has ended', async () => {
    const { context, page } = await open();
    await click(page, END);
    await until(async () => page.isClosed() ||
      page.evaluate(() => !document.getElementById('Form1')).catch(() => true));
    if (page.isClosed()) {
      console.log('# おわる: Chromium closed the tab');
    } else {
      const ended = await page.evaluate(() => [!!document.getElementById('Form1'),
        document.getElementById('ended').hidden]);
      assert.deepEqual(ended, [false, false]);
      console.log('# おわる: Chromium kept the tab open; the page shows that the program ended');
    }
    await context.close();
  });

  test('a random run with a fixed seed keeps the drill whole', async () => {
    const { context, page, errors } = await open();
    await randomRun(page, program, {
      press: press(page), clickAt: (x, y) => page.mouse.click(x, y),
    }, { seed: 20261217, actions: 150 });
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the page\'s policy refuses a script added to it and a fetch from another origin',
    async () => {
      const { context, page } = await open();
      await checkPolicy(page);
      await context.close();
    });

  test('no request went to another origin', () => {
    assert.deepEqual(foreign, []);
    assert.ok(server.requests.includes('/tallyfox2.wasm'));
  });
});
