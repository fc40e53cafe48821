// Tells the style sheet the viewport's size in CSS pixels, as the numbers --viewport-width and
// --viewport-height on the root element, now and after every resize. The picture of the form
// written into the page is drawn from them at its fitted size (its rules in tallyfox2.css), by
// the rule of the backend's WebFormWindow::Fit, which takes over once the program runs. The
// build writes this script into the head right before the style sheet (its hash in the page's
// security policy), so it waits for no file and the first layout is already at the right size.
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
