// Runs before the game's runtime starts. The data folder (save.son) lives in the
// browser's IndexedDB; it is read back into /data before main() runs, so the game finds
// its save, leaderboard and switches as it does on the desktop.
Module.preRun = Module.preRun || [];
if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('fortydays-data');
  FS.syncfs(true, function (error) {
    if (error) err('fortydays: the saved data cannot be read back: ' + error);
    removeRunDependency('fortydays-data');
  });
});
