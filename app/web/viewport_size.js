// Tells the style sheet the viewport's size in CSS pixels, as the numbers --viewport-width and
// --viewport-height on the root element, now and after every resize. The picture of the form
// written into the page is drawn from them at its fitted size (its rules in tallyfox2.css), by
// the rule of the backend's WebFormWindow::Fit, which takes over once the program runs. The
// build writes this script into the head right after the page's security policy, which allows
// it by its hash, so that the picture's first layout is already at its size.
(function () {
  'use strict';
  var root = document.documentElement;
  function tell() {
    root.style.setProperty('--viewport-width', String(window.innerWidth));
    root.style.setProperty('--viewport-height', String(window.innerHeight));
  }
  tell();
  window.addEventListener('resize', tell);
})();
