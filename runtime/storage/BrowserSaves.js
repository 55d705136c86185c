// Saves in a browser (linked in with --pre-js): /saves is an IndexedDB-backed folder, read back
// before the program starts and written to IndexedDB every few seconds and when the page is hidden
// or left. XDG_DATA_HOME points there, so the data directory is /saves/gridblast as on the desktop.
// Module.persistSaves(done) writes it now (the page and its tests call it).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV['XDG_DATA_HOME'] = folder;
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: cannot read the saved games from IndexedDB: ' + err);
    removeRunDependency('saves');
  });

  var writing = false, again = [];
  function persist(done) {
    if (done) again.push(done);
    if (writing) return;
    writing = true;
    var waiting = again;
    again = [];
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('saves: cannot write the saved games to IndexedDB: ' + err);
      waiting.forEach(function (f) { f(!err); });
      if (again.length) persist();
    });
  }
  Module['persistSaves'] = persist;
  setInterval(function () { persist(); }, 3000);
  addEventListener('pagehide', function () { persist(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
});
