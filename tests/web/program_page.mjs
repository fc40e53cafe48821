// What the browser tests share: the program map the build wrote from the layouts, the page's
// controls found by their names, and the drill's own observable state.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

// The program's own form, and the picture of it the page shows until the program runs.
export const LIVE_FORM = '.form:not(.picture)';
export const PICTURE = '.form.picture';
// The live form is drawn, to its status line.
export const LIVE_FORM_DRAWN = `${LIVE_FORM} #Label6`;

export function loadProgramMap() {
  const path = process.env.TALLYFOX_PROGRAM_MAP;
  if (!path) throw new Error('TALLYFOX_PROGRAM_MAP is not set (ctest sets it)');
  const map = JSON.parse(readFileSync(path, 'utf8'));
  const controls = Object.entries(map.controls).map(([name, c]) => ({ name, ...c }));
  return {
    ...map,
    list: controls,
    byText: (text) => controls.find((c) => c.text === text),
    // Controls that take the focus, in Tab order.
    tabOrder: controls
      .filter((c) => c.rect && c.class !== 'TLabel')
      .sort((a, b) => a.tab_order - b.tab_order || a.index - b.index),
  };
}

// The page's state as the tests read it: each control's rectangle in client units (its box
// divided by the factor the form is drawn at, its drawn width over its client width), texts,
// checks and the list's selection; of the live form, or of the form `selector` finds.
export async function readForm(page, program, selector = LIVE_FORM) {
  return page.evaluate(([names, selector, clientWidth]) => {
    const form = document.querySelector(selector);
    const formRect = form.getBoundingClientRect();
    const fit = formRect.width / clientWidth;
    const out = { fit, formRect: formRect.toJSON(), title: document.title, controls: {} };
    for (const name of names) {
      const el = form.querySelector(`#${CSS.escape(name)}`);
      if (!el) continue;
      const r = el.getBoundingClientRect();
      const mark = el.querySelector('input');
      const text = el.querySelector('span') || el;
      const options = [...el.querySelectorAll('[role=option]')];
      out.controls[name] = {
        rect: [(r.left - formRect.left) / fit, (r.top - formRect.top) / fit, r.width / fit,
          r.height / fit],
        text: options.length ? null : text.textContent,
        checked: mark ? mark.checked : null,
        items: options.map((o) => o.textContent),
        selected: options.findIndex((o) => o.getAttribute('aria-selected') === 'true'),
      };
    }
    const active = document.activeElement;
    out.focused = active && active.id ? active.id.replace(/-mark$/, '') : null;
    return out;
  }, [program.list.map((c) => c.name), selector, program.client[0]]);
}

// Every control at its layout place, a widened one within its limit, with its text and items;
// the form scaled to fit and wholly inside a viewport of `width` x `height`.
export function checkPlaces(state, program, width, height) {
  const fit = Math.min(width / program.client[0], height / program.client[1]);
  assert.ok(Math.abs(state.formRect.width - program.client[0] * fit) < 0.5,
    `the form is ${state.formRect.width} wide, not scaled by ${fit}`);
  assert.ok(Math.abs(state.formRect.height - program.client[1] * fit) < 0.5,
    `the form is ${state.formRect.height} high, not scaled by ${fit}`);
  assert.ok(state.formRect.x + state.formRect.width <= width + 0.5);
  assert.ok(state.formRect.y + state.formRect.height <= height + 0.5);
  const tolerance = 0.5 / fit + 1e-3;
  for (const c of program.list.filter((x) => x.rect)) {
    const got = state.controls[c.name]?.rect;
    assert.ok(got, `${c.name} is not on the page`);
    const [x, y, w, h] = c.rect;
    assert.ok(Math.abs(got[0] - x) <= tolerance, `${c.name} x ${got[0]} != ${x}`);
    assert.ok(Math.abs(got[1] - y) <= tolerance, `${c.name} y ${got[1]} != ${y}`);
    assert.ok(Math.abs(got[3] - h) <= tolerance, `${c.name} height ${got[3]} != ${h}`);
    if (c.widening_limit != null) {
      // Never narrower than the layout, never into its neighbour.
      assert.ok(got[2] >= w - tolerance, `${c.name} narrower than its layout`);
      assert.ok(got[0] + got[2] <= c.widening_limit + tolerance,
        `${c.name} runs past ${c.widening_limit}`);
    } else {
      assert.ok(Math.abs(got[2] - w) <= tolerance, `${c.name} width ${got[2]} != ${w}`);
    }
    if (c.text !== undefined && c.class !== 'TLabel') {
      assert.equal(state.controls[c.name].text, c.text);
    }
    if (c.items) assert.deepEqual(state.controls[c.name].items, c.items);
  }
}

// The page point at the centre of a rectangle of client units.
export function pagePoint(state, rect) {
  return {
    x: state.formRect.x + (rect[0] + rect[2] / 2) * state.fit,
    y: state.formRect.y + (rect[1] + rect[3] / 2) * state.fit,
  };
}

export const STATUS = /^(\d+)\/(\d+)( ぜんぶおしまいです)?$/;
