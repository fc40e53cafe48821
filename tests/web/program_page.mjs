// What the browser tests share: the program map the build wrote from the layouts, the page's
// controls found by their names, and the drill's own observable state.
import { readFileSync } from 'node:fs';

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
// divided by the fit factor), texts, checks and the list's selection.
export async function readForm(page, program) {
  return page.evaluate((names) => {
    const form = document.querySelector('.form');
    const formRect = form.getBoundingClientRect();
    const fit = Math.min(innerWidth / form.offsetWidth, innerHeight / form.offsetHeight);
    const out = { fit, formRect: formRect.toJSON(), title: document.title, controls: {} };
    for (const name of names) {
      const el = document.getElementById(name);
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
  }, program.list.map((c) => c.name));
}

// The page point at the centre of a rectangle of client units.
export function pagePoint(state, rect) {
  return {
    x: state.formRect.x + (rect[0] + rect[2] / 2) * state.fit,
    y: state.formRect.y + (rect[1] + rect[3] / 2) * state.fit,
  };
}

export const STATUS = /^(\d+)\/(\d+)( ぜんぶおしまいです)?$/;
