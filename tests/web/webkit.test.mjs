// The desktop acceptance table in WebKit (the engine family of iPad Safari): Debian's
// WebKitGTK MiniBrowser through WebKitWebDriver, under the harness's private X display. The
// rows WebDriver can drive here run; the rest are skipped with their reason.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { STATUS, loadProgramMap, pagePoint, readForm } from './program_page.mjs';
import { serve } from './static_server.mjs';
import { KEY, WebDriverSession } from './webdriver_client.mjs';

const SITE = process.env.TALLYFOX_WEB_SITE;
const DRIVER = process.env.TALLYFOX_WEBDRIVER;
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const program = loadProgramMap();
let server;
const foreign = [];

before(async () => {
  server = await serve(SITE);
});
after(async () => {
  await server?.close();
});

async function until(holds) {
  const end = Date.now() + 60000;
  while (!(await holds())) {
    if (Date.now() > end) throw new Error(`not reached in 60 s: ${holds}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function open() {
  const page = await WebDriverSession.start(DRIVER, {
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  });
  await page.send('POST', '/window/rect', { width: 500, height: 700 });
  await page.goto(server.origin + '/');
  await until(() => page.evaluate(() => !!document.querySelector('#Form1 #Label6')));
  return page;
}

const STEP = program.byText('ひとつずつ').name;
const END = program.byText('おわる').name;

async function click(page, name) {
  const state = await readForm(page, program);
  const p = pagePoint(state, state.controls[name].rect);
  await page.clickAt(p.x, p.y);
}

describe('WebKit', () => {
  test('texts and places at the window size', async () => {
    const page = await open();
    try {
      const state = await readForm(page, program);
      assert.equal(state.title, program.caption);
      const tolerance = 0.5 / state.fit + 1e-3;
      for (const c of program.list.filter((x) => x.rect)) {
        const got = state.controls[c.name].rect;
        const [x, y, w, h] = c.rect;
        assert.ok(Math.abs(got[0] - x) <= tolerance && Math.abs(got[1] - y) <= tolerance &&
          Math.abs(got[3] - h) <= tolerance, `${c.name} at ${got} not ${c.rect}`);
        if (c.widening_limit != null) assert.ok(got[2] >= w - tolerance && got[0] + got[2] <= c.widening_limit + tolerance);
        else assert.ok(Math.abs(got[2] - w) <= tolerance, `${c.name} width ${got[2]} != ${w}`);
        if (c.text !== undefined && c.class !== 'TLabel') assert.equal(state.controls[c.name].text, c.text);
      }
      assert.ok(await page.evaluate(() => document.fonts.check('12px "Noto Sans CJK JP"', 'ぽ')));
    } finally {
      await page.close();
    }
  });

  test('Tab visits the controls in Tab order; Space toggles the check box once', async () => {
    const page = await open();
    try {
      const order = program.tabOrder.map((c) => c.name);
      await page.evaluate((n) => document.getElementById(n).querySelector('input').focus(), order[0]);
      const seen = [];
      for (let i = 0; i < order.length; ++i) {
        await page.press(KEY.Tab);
        seen.push((await readForm(page, program)).focused);
      }
      assert.deepEqual(seen, [...order.slice(1), order[0]]);
      await page.evaluate(() => document.getElementById('CheckBox1').querySelector('input').focus());
      const before = (await readForm(page, program)).controls.CheckBox1.checked;
      await page.press(KEY.Space);
      assert.equal((await readForm(page, program)).controls.CheckBox1.checked, !before);
      // Ctrl+Space acts as Space does: the box toggles back.
      await page.press(KEY.Control, KEY.Space);
      assert.equal((await readForm(page, program)).controls.CheckBox1.checked, before);
    } finally {
      await page.close();
    }
  });

  test('single steps run the drill to its end text', async () => {
    const page = await open();
    try {
      await click(page, STEP);
      const m = STATUS.exec(await page.$eval('#Label6', (e) => e.textContent));
      assert.ok(m);
      const total = Number(m[2]);
      // Keys are quicker than pointer moves: Enter on the focused step button.
      for (let i = 1; i < 2 * total; ++i) await page.press(KEY.Enter);
      assert.equal(await page.$eval('#Label6', (e) => e.textContent),
        `${total}/${total} ぜんぶおしまいです`);
    } finally {
      await page.close();
    }
  });

  test('every control has its role and name', async () => {
    const page = await open();
    try {
      const role = { TRadioButton: 'radio', TCheckBox: 'checkbox', TButton: 'button',
        TListBox: 'listbox' };
      for (const c of program.list.filter((x) => role[x.class])) {
        const selector = c.class === 'TRadioButton' || c.class === 'TCheckBox'
          ? `#${c.name}-mark` : `#${c.name}`;
        const got = await page.roleAndName(selector);
        assert.equal(got.role, role[c.class], c.name);
        if (c.accessible_name || c.text) assert.equal(got.name, c.accessible_name || c.text);
      }
    } finally {
      await page.close();
    }
  });

  test('おわる ends the program: the window closes, or the page says it has ended', async () => {
    const page = await open();
    let closed = false;
    try {
      await click(page, END);
      const state = await page.evaluate(() => [!!document.getElementById('Form1'),
        document.getElementById('ended').hidden]).catch(() => null);
      if (state === null) {
        closed = true;
        console.log('# おわる: WebKit closed the window');
      } else {
        assert.deepEqual(state, [false, false]);
        console.log('# おわる: WebKit kept the window open; the page shows that the program ended');
      }
    } finally {
      if (!closed) await page.close();
    }
  });

  test('no request went to another origin', async () => {
    const page = await open();
    try {
      const urls = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
      foreign.push(...urls.filter((u) => new URL(u).origin !== server.origin));
    } finally {
      await page.close();
    }
    assert.deepEqual(foreign, []);
  });

  test('pixel ratios 1.5 and 2, touch gestures, offline reload',
    { skip: 'WebKitWebDriver has no device pixel ratio, touch or network control; a real iPad checks these (docs/web.md)' },
    () => {});
});
