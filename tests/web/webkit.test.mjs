// The desktop acceptance table in WebKit (the engine family of iPad Safari): Debian's
// WebKitGTK MiniBrowser through WebKitWebDriver, under the harness's private X display. The
// rows shared with Chromium (drill_rows.mjs) and those WebDriver can drive here run; the rest
// are skipped with their reason.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  checkFailedStart, checkHeldBack, checkIdleWakes, checkKeyRow, checkPicture, checkPolicy,
  checkTabOrder, checkTimerRun, countWakes, drillButtons, keyRows, marksOf, randomRun, until,
} from './drill_rows.mjs';
import {
  LIVE_FORM_DRAWN, STATUS, checkPlaces, loadProgramMap, pagePoint, readForm,
} from './program_page.mjs';
import { serve, siteVariant } from './static_server.mjs';
import { WebDriverSession } from './webdriver_client.mjs';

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

// A new browser with the live form drawn (`drawn` false: just loaded); `origin` serves another
// site.
async function open({ origin = server.origin, drawn = true } = {}) {
  const page = await WebDriverSession.start(DRIVER, {
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  });
  await page.send('POST', '/window/rect', { width: 500, height: 700 });
  await page.goto(origin + '/');
  if (drawn) {
    await until(() => page.evaluate((s) => !!document.querySelector(s), LIVE_FORM_DRAWN));
  }
  return page;
}

const viewport = (page) => page.evaluate(() => [innerWidth, innerHeight]);

// `variant` as siteVariant takes it; `check(page)` runs on the page just loaded from it.
async function onVariant(variant, check) {
  const copy = siteVariant(SITE, variant);
  const site = await serve(copy.folder);
  const page = await open({ origin: site.origin, drawn: false });
  try {
    await check(page);
  } finally {
    await page.close();
    await site.close();
    copy.remove();
  }
}

const { STEP, END } = drillButtons(program);
const press = (page) => (key) => page.press(key);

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
      checkPlaces(state, program, ...(await viewport(page)));
      // The picture the page showed while the program started is gone.
      assert.equal(await page.evaluate(() => document.querySelectorAll('.form').length), 1);
      assert.ok(await page.evaluate(() => document.fonts.check('12px "Noto Sans CJK JP"', 'ぽ')));
    } finally {
      await page.close();
    }
  });

  test('before the program runs, the page shows the form\'s picture, fitted and inert',
    async () => {
      const live = await open();
      let liveMarks;
      try {
        liveMarks = marksOf(await readForm(live, program));
      } finally {
        await live.close();
      }
      await onVariant({ empty: ['tallyfox2.js'] }, async (page) => {
        await checkPicture(page, program, ...(await viewport(page)), liveMarks);
      });
    });

  for (const missing of ['tallyfox2.js', 'tallyfox2.wasm']) {
    test(`without ${missing}, no form stays and the page says the program could not start`,
      () => onVariant({ missing: [missing] }, checkFailedStart));
  }

  // Under a bare X server WebKitGTK sends the page no focus event: the first control is focused
  // by hand. WebKitGTK names the key of Shift+Tab "Unidentified", as a real keyboard under X
  // gives it: the backend takes it by its physical key.
  for (const key of ['Tab', 'Shift+Tab']) {
    const way = key === 'Tab' ? 'in' : 'against';
    test(`${key} visits the controls ${way} Tab order, wrapping around`, async () => {
      const page = await open();
      try {
        await page.evaluate((n) => document.getElementById(n).querySelector('input').focus(),
          program.tabOrder[0].name);
        await checkTabOrder(page, program, press(page), key);
      } finally {
        await page.close();
      }
    });
  }

  for (const row of keyRows(program)) {
    test(`${row[0]} on ${row[1]} ${row[2]}`, async () => {
      const page = await open();
      try {
        await checkKeyRow(page, program, row, press(page));
      } finally {
        await page.close();
      }
    });
  }

  test('the timer takes half-steps at the list pace, never early, and a single step stops it',
    async () => {
      const page = await open();
      try {
        await checkTimerRun(page, program, (name) => click(page, name));
      } finally {
        await page.close();
      }
    });

  test('a page held back catches up by the timer rules: one half-step on its return, the next '
    + 'on the grid', async () => {
    const page = await open();
    try {
      await checkHeldBack(page, program, (name) => click(page, name));
    } finally {
      await page.close();
    }
  });

  // WebDriver runs no script before the page's own: the counters go in once the form is drawn,
  // so a timer armed during start-up and never run or cleared would not be seen here.
  test('idle, the page runs nothing and arms no timer; running, it wakes for its deadlines only',
    async () => {
      const page = await open();
      try {
        await page.evaluate(countWakes);
        const { run } = await checkIdleWakes(page, program, (name) => click(page, name));
        console.log(`# wakes while the timer ran: ${run.ran} for ${run.halfSteps - 1} ticks`);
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
      for (let i = 1; i < 2 * total; ++i) await page.press('Enter');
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

  test('a random run with a fixed seed keeps the drill whole', async () => {
    const page = await open();
    try {
      // WebDriver reports no page error: the page collects its own from here on.
      await page.evaluate(() => {
        window.pageErrors = [];
        addEventListener('error', (e) => window.pageErrors.push(String(e.message)));
        addEventListener('unhandledrejection', (e) => window.pageErrors.push(String(e.reason)));
      });
      await randomRun(page, program, {
        press: press(page), clickAt: (x, y) => page.clickAt(x, y),
      }, { seed: 20261217, actions: 150 });
      assert.deepEqual(await page.evaluate(() => window.pageErrors), []);
    } finally {
      await page.close();
    }
  });

  test('the page\'s policy refuses a script added to it and a fetch from another origin',
    async () => {
      const page = await open();
      try {
        await checkPolicy(page);
      } finally {
        await page.close();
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
