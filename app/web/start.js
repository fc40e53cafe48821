// The start-up glue, run once the page is parsed. The page shows the picture of the form that
// the build drew into it, at its fitted size (viewport_size.js), as soon as its style sheet and
// fonts are in; only once that picture is on the screen does the program's script run, so that
// compiling and starting it never holds the first picture back. The runtime then runs the
// program, which replaces the picture with the live form. Also what only the page can do: keep a
// long touch from opening a menu, and register the service worker that keeps every file for
// offline use.
'use strict';

function pictures() {
  return Array.prototype.slice.call(document.querySelectorAll('.form.picture'));
}

// The faces the page draws in. The backend measures texts in them, so the program runs only
// once they are loaded.
function facesLoaded() {
  if (!document.fonts || !document.fonts.load) return Promise.resolve();
  return Promise.all(['12px "Noto Sans CJK JP"', 'bold 12px "Noto Sans CJK JP"'].map(
    function (font) { return document.fonts.load(font, 'あ'); })).catch(function () {});
}

// After the next frame is drawn: a frame callback runs just before it, and a task queued from
// there runs after it.
function afterNextFrame(then) {
  requestAnimationFrame(function () { setTimeout(then, 0); });
}

var Module = {
  noInitialRun: true,
  // The program could not be loaded or started: no picture of a form that cannot work stays.
  onAbort: function () {
    pictures().forEach(function (form) { form.remove(); });
    var failed = document.getElementById('failed');
    if (failed) failed.hidden = false;
  },
  onRuntimeInitialized: function () {
    Module.callMain([]);
    performance.mark('tallyfox2-form-shown');
  },
};

function runProgram() {
  var script = document.createElement('script');
  script.src = 'tallyfox2.js';
  script.onerror = function () { Module.onAbort(); };
  document.head.appendChild(script);
}

document.addEventListener('DOMContentLoaded', function () {
  facesLoaded().then(function () { afterNextFrame(runProgram); });
});

['contextmenu', 'selectstart', 'dragstart', 'dblclick', 'gesturestart'].forEach(function (type) {
  document.addEventListener(type, function (e) {
    e.preventDefault();
  }, { passive: false });
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
}
