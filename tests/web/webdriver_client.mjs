// A small W3C WebDriver client over HTTP/JSON, enough for the browser tests to drive WebKit
// through WebKitWebDriver: a session, navigation, scripts, keys and pointer actions, and the
// accessibility role and name of an element. Its `evaluate` takes a function and one argument,
// like the DevTools client's, so that the tests' page readers serve both.
export class WebDriverSession {
  constructor(base, id) {
    this.base = `${base}/session/${id}`;
  }

  static async start(driver, capabilities) {
    const reply = await call('POST', `${driver}/session`, { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(driver, reply.sessionId);
  }

  send(method, path, body) {
    return call(method, this.base + path, body);
  }

  goto(url) {
    return this.send('POST', '/url', { url });
  }

  evaluate(fn, arg) {
    return this.send('POST', '/execute/sync', {
      script: `return (${fn})(arguments[0]);`, args: [arg === undefined ? null : arg],
    });
  }

  async $eval(selector, fn) {
    return this.evaluate(`(s) => (${fn})(document.querySelector(s))`, selector);
  }

  // A key as playwright names it, with its modifiers: 'Enter', 'Shift+Tab', 'a'.
  async press(combo) {
    const keys = combo.split('+').map((k) => KEY[k] ?? (k.length === 1 ? k : undefined));
    if (keys.includes(undefined)) throw new Error(`no WebDriver key for ${combo}`);
    const down = keys.map((value) => ({ type: 'keyDown', value }));
    const up = [...keys].reverse().map((value) => ({ type: 'keyUp', value }));
    await this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions: [...down, ...up] }] });
    await this.send('DELETE', '/actions');
  }

  async clickAt(x, y) {
    await this.send('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
    await this.send('DELETE', '/actions');
  }

  async element(selector) {
    const found = await this.send('POST', '/element', { using: 'css selector', value: selector });
    return Object.values(found)[0];
  }

  async roleAndName(selector) {
    const id = await this.element(selector);
    const role = await this.send('GET', `/element/${id}/computedrole`);
    const name = await this.send('GET', `/element/${id}/computedlabel`);
    return { role, name };
  }

  close() {
    return this.send('DELETE', '');
  }
}

async function call(method, url, body) {
  const reply = await fetch(url, {
    method, headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await reply.json();
  if (!reply.ok) throw new Error(`${method} ${url}: ${JSON.stringify(json.value)}`);
  return json.value;
}

// WebDriver's key values for the named keys the tests press.
const KEY = {
  Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Space: ' ', End: '\uE010', Home: '\uE011', ArrowUp: '\uE013', ArrowDown: '\uE015',
};
