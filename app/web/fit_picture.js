// Fits the picture of the form to the viewport and lets it show: the whole form inside the
// viewport, scaled as one picture about its top-left corner, by the rule of the backend's
// WebFormWindow::Fit, which takes over once the program runs. The build writes this script into
// the page right after the picture (its hash in the page's security policy), so it runs before
// the first frame, with no file to wait for.
(function () {
  'use strict';
  function fitPictures() {
    document.querySelectorAll('.form.picture').forEach(function (form) {
      var fit = Math.min(window.innerWidth / Math.max(1, form.offsetWidth),
                         window.innerHeight / Math.max(1, form.offsetHeight));
      form.style.transform = 'scale(' + (isFinite(fit) && fit > 0 ? fit : 1) + ')';
      form.classList.add('fitted');
    });
  }
  fitPictures();
  window.addEventListener('resize', fitPictures);
})();
