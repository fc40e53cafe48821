// The start-up glue: the runtime waits for the page's fonts, so that the backend measures
// texts in the face it draws them in, then runs the program. Also what only the page can do:
// keep a long touch from opening a menu, and register the service worker that keeps every
// file for offline use.
'use strict';

var Module = {
  noInitialRun: true,
  onRuntimeInitialized: function () {
    var faces = [];
    if (document.fonts && document.fonts.load) {
      faces = ['12px "Noto Sans CJK JP"', 'bold 12px "Noto Sans CJK JP"'].map(function (font) {
        return document.fonts.load(font, 'あ');
      });
    }
    Promise.all(faces).catch(function () {}).then(function () {
      Module.callMain([]);
      performance.mark('tallyfox2-form-shown');
    });
  },
};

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
