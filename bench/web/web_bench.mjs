// The browser program's figures, all in one Chromium run, with the machine's load noted:
// - what a first visit downloads, compressed (brotli, as a static host serves it), font included;
// - time to the first drawn form against a bare HTML page with the same controls, texts and font;
// - 20 half-steps at 1 s: each one's lateness against its deadline, and the drift at the end;
// - the page's script time while idle (nothing armed: no polling).
// usage: TALLYFOX_PROGRAM_MAP=... node web_bench.mjs SITE_DIR
import { loadavg } from 'node:os';
import { readFileSync, writeFileSync, mkdtempSync, cpSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { brotliCompressSync, constants } from 'node:zlib';

import { chromium } from 'playwright-core';

import { LIVE_FORM, LIVE_FORM_DRAWN, loadProgramMap, pagePoint, readForm } from './program_page.mjs';
import { serve } from './static_server.mjs';

const site = process.argv[2];
const program = loadProgramMap();
const ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The bare page: the same controls as plain HTML at the layout's places, the same style sheet,
// each text in the face, size and weight the program draws it in (`fonts`, read from the
// program's own form), no program.
function barePage(fonts) {
  const html = ['<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">',
    '<link rel="stylesheet" href="tallyfox2.css"></head><body>',
    `<div class="form" style="width:${program.client[0]}px;height:${program.client[1]}px">`];
  for (const c of program.list.filter((x) => x.rect)) {
    const [x, y, w, h] = c.rect;
    const at = `style="left:${x}px;top:${y}px;width:${w}px;height:${h}px;font:${fonts[c.name].replace(/"/g, '&quot;')}"`;
    const text = c.text || '';
    if (c.class === 'TButton') html.push(`<button ${at} class="button">${text}</button>`);
    else if (c.class === 'TRadioButton' || c.class === 'TCheckBox') {
      const type = c.class === 'TCheckBox' ? 'checkbox' : 'radio';
      html.push(`<div ${at} class="marked"><input type="${type}"><span style="left:19px">${text}</span></div>`);
    } else if (c.class === 'TListBox') {
      html.push(`<div ${at} class="list">${c.items.map((i) => `<div class="option">${i}</div>`).join('')}</div>`);
    } else html.push(`<div ${at} class="label">${text}</div>`);
  }
  html.push('</div></body></html>');
  return html.join('\n');
}

const work = mkdtempSync(join(tmpdir(), 'tallyfox2-web-bench-'));
cpSync(site, work, { recursive: true });
const server = await serve(work);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ARGS });
const figures = { load_before: loadavg() };

// Each control's font as the program's own form draws it ('bold 24px "Noto Sans CJK JP", ...').
async function programFonts() {
  const context = await browser.newContext({ viewport: { width: 500, height: 700 } });
  const page = await context.newPage();
  await page.goto(server.origin + '/');
  await page.waitForSelector(LIVE_FORM_DRAWN, { timeout: 60000 });
  const fonts = await page.evaluate(([form, names]) => Object.fromEntries(names.map((name) => {
    const s = getComputedStyle(document.querySelector(`${form} #${name}`));
    return [name, `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`];
  })), [LIVE_FORM, program.list.filter((c) => c.rect).map((c) => c.name)]);
  await context.close();
  return fonts;
}
writeFileSync(join(work, 'bare.html'), barePage(await programFonts()));

// The first contentful paint of a page, and for the program's page also when the program's own
// form took over from the picture the page showed first (its performance mark).
async function firstPaint(path, { program = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 500, height: 700 } });
  const page = await context.newPage();
  await page.goto(server.origin + path);
  await page.waitForSelector(program ? LIVE_FORM_DRAWN : '.form .label', { timeout: 60000 });
  const fcp = await page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => {
      const e = list.getEntriesByName('first-contentful-paint')[0];
      if (e) resolve(e.startTime);
    }).observe({ type: 'paint', buffered: true });
  }));
  const live = program ? await page.evaluate(() =>
    performance.getEntriesByName('tallyfox2-form-shown')[0]?.startTime ?? NaN) : NaN;
  await context.close();
  return { fcp, live };
}

// 1. What a first visit downloads.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  server.requests.length = 0;
  await page.goto(server.origin + '/');
  await page.waitForSelector(LIVE_FORM_DRAWN, { timeout: 60000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const paths = [...new Set(server.requests)];
  let total = 0;
  const files = {};
  for (const p of paths) {
    const file = join(work, p.endsWith('/') ? p + 'index.html' : p);
    const raw = readFileSync(file);
    // A WOFF2 or PNG is compressed already; a host sends it as it is.
    const sent = /\.(woff2|png)$/.test(p) ? raw.length
      : brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    files[p] = sent;
    total += sent;
  }
  figures.first_visit_bytes = total;
  figures.first_visit_files = files;
  await context.close();
}

// 2. Start-up against the bare page, alternating, 15 each. The program's page first shows the
// picture of its form; the program takes over when it has run (`live`).
{
  const program_ms = [];
  const live_ms = [];
  const bare_ms = [];
  for (let i = 0; i < 15; ++i) {
    const shown = await firstPaint('/index.html', { program: true });
    program_ms.push(shown.fcp);
    live_ms.push(shown.live);
    bare_ms.push((await firstPaint('/bare.html')).fcp);
  }
  figures.first_paint_ms = { program: median(program_ms), bare: median(bare_ms),
    ratio: median(program_ms) / median(bare_ms), program_live: median(live_ms),
    runs: { program_ms, live_ms, bare_ms } };
}

// 3. 20 half-steps at 1 s, seen where they change the page.
{
  const context = await browser.newContext({ viewport: { width: 500, height: 700 } });
  const page = await context.newPage();
  await page.goto(server.origin + '/');
  await page.waitForSelector(LIVE_FORM_DRAWN, { timeout: 60000 });
  await page.evaluate(() => {
    // One callback per task that changed the drill's texts: one per half-step.
    window.steps = [];
    const observer = new MutationObserver(() => steps.push(performance.now()));
    for (const id of ['Label5', 'Label6']) {
      observer.observe(document.getElementById(id),
        { childList: true, characterData: true, subtree: true });
    }
  });
  const state = await readForm(page, program);
  const run = program.byText('タイマーで').name;
  const p = pagePoint(state, state.controls[run].rect);
  const clicked = await page.evaluate(() => performance.now());
  await page.mouse.click(p.x, p.y);
  // The click's half-step shows the first problem and arms the timer; 20 ticks follow.
  while ((await page.evaluate(() => steps.length)) < 21) await page.waitForTimeout(500);
  const steps = await page.evaluate(() => steps.slice(0, 21));
  const start = steps[0];
  const late = steps.slice(1).map((t, k) => t - (start + (k + 1) * 1000));
  figures.timer = { clicked_to_first_ms: start - clicked, median_lateness_ms: median(late),
    drift_at_end_ms: late[late.length - 1], lateness_ms: late };
  // 4. Idle: stop the run with a single step, then three seconds of nothing.
  const step = program.byText('ひとつずつ').name;
  const q = pagePoint(state, state.controls[step].rect);
  await page.mouse.click(q.x, q.y);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics'))
    .metrics.map((m) => [m.name, m.value]));
  const a = await metric();
  await new Promise((r) => setTimeout(r, 3000));
  const b = await metric();
  figures.idle_3s = { script_ms: (b.ScriptDuration - a.ScriptDuration) * 1000,
    task_ms: (b.TaskDuration - a.TaskDuration) * 1000 };
  await context.close();
}

figures.load_after = loadavg();
await browser.close();
await server.close();
const floors = {
  first_visit_bytes: figures.first_visit_bytes <= 300 * 1024,
  first_paint_ratio: figures.first_paint_ms.ratio <= 1.2,
  timer_median: figures.timer.median_lateness_ms < 2,
  timer_drift: Math.abs(figures.timer.drift_at_end_ms) <= 5,
};
console.log(JSON.stringify({ figures, floors }, null, 1));
