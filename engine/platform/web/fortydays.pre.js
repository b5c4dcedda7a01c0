// Runs before the game's runtime starts. The data folder (save.son) lives in the
// browser's IndexedDB; it is read back into /data before main() runs, so the game finds
// its save, leaderboard and switches as it does on the desktop, and each file the game
// replaces is written back (Module.fortydaysStore.flush) in one transaction.
//
// One tab of the origin writes the folder; another tab opened meanwhile reads it and
// writes nothing, as a second copy of the desktop game is kept out of its data folder:
// two tabs each writing their whole folder would each undo what the other stored.
Module.preRun = Module.preRun || [];
if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
(function () {
  'use strict';

  var DIR = '/data';
  // Where and how builds before this one kept the folder, so their saves still load:
  // one record per file or folder, keyed by its path, {timestamp, mode[, contents]}.
  var DB_NAME = '/data';
  var DB_VERSION = 21;
  var FILES = 'FILE_DATA';
  var LOCK = 'fortydays-data';
  // A reload starts the new page before the old one is gone; its lock is given up a
  // moment later. Past this wait the other holder is another tab.
  var LOCK_WAIT_MS = 2000;
  var RETRY_FIRST_MS = 1000;
  var RETRY_MOST_MS = 30000;
  var S_IFMT = 61440, S_IFDIR = 16384, S_IFREG = 32768;

  function message(error) {
    if (!error) return 'unknown error';
    var text = error.name && error.message ? error.name + ': ' + error.message : String(error);
    return text;
  }

  function utf8(text) {
    return new TextEncoder().encode(text);
  }

  // A record's bytes when it holds a file as this page stores one, else null.
  function fileBytes(contents) {
    if (contents instanceof Uint8Array) return contents;
    if (ArrayBuffer.isView(contents))
      return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    return null;
  }

  // A record this page would not have written, as text that keeps everything it held.
  function describe(key, record) {
    var text;
    try {
      text = JSON.stringify(record, function (name, value) {
        var bytes = fileBytes(value);
        return bytes ? Array.from(bytes) : value;
      });
    } catch (error) {
      text = undefined;
    }
    if (text === undefined) text = String(record);
    return '浏览器存储中的 ' + key + ' 不是可读的文件：' + text + '\n';
  }

  // A path of the data folder as the game names it: no empty, "." or ".." parts.
  function ownPath(key) {
    if (typeof key !== 'string' || key.indexOf(DIR + '/') !== 0) return false;
    return key.slice(DIR.length + 1).split('/').every(function (part) {
      return part !== '' && part !== '.' && part !== '..';
    });
  }

  function parentOf(path) {
    return path.slice(0, path.lastIndexOf('/'));
  }

  var store = {
    db: null,
    // 'writer': this tab stores the folder; 'reader': another tab does; 'none': the
    // browser keeps nothing here (no IndexedDB, or it refused this page).
    role: 'none',
    why: '',
    stamps: {}, // path -> modification time of what IndexedDB holds, as this page stored it
    known: {},  // paths IndexedDB holds that this page read or stored
    busy: false,
    again: false,
    waiting: [],
    retryDelay: 0,
    retryTimer: 0,
    started: Promise.resolve(), // settled once the role is known
    restored: null, // settled once what was read is in the file system (set below)
    seen: {}, // key -> record time, as read at the start

    open: function () {
      var self = this;
      if (self.db) return Promise.resolve(self.db);
      return new Promise(function (resolve, reject) {
        var request;
        try {
          request = indexedDB.open(DB_NAME, DB_VERSION);
        } catch (error) {
          reject(error);
          return;
        }
        request.onupgradeneeded = function () {
          var db = request.result;
          var files = db.objectStoreNames.contains(FILES)
            ? request.transaction.objectStore(FILES)
            : db.createObjectStore(FILES);
          if (!files.indexNames.contains('timestamp'))
            files.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = function () {
          var db = request.result;
          // Site data cleared while the page is open closes the connection: a fresh
          // database gets the whole folder at once, so that a tab closed before the
          // next move loses nothing either.
          db.onclose = function () {
            self.lost(db);
            if (self.role === 'writer') self.flush();
          };
          db.onversionchange = function () {
            db.close();
            self.lost(db);
          };
          self.db = db;
          resolve(db);
        };
        request.onerror = function (event) {
          event.preventDefault();
          reject(request.error);
        };
      });
    },
    lost: function (db) {
      if (db && this.db !== db) return;
      this.db = null;
      this.stamps = {};
    },

    // Every record of the folder, read as the page starts and put back into the file
    // system (restoreAll) once the runtime has its memory, before main runs.
    unrestored: null,
    restoreAll: function () {
      var read = this.unrestored;
      this.unrestored = null;
      if (!read) return;
      var self = this;
      read.keys.forEach(function (key, i) { self.restore(key, read.values[i]); });
    },
    read: function () {
      var self = this;
      return self.open().then(function (db) {
        return new Promise(function (resolve, reject) {
          var t = db.transaction([FILES], 'readonly');
          var files = t.objectStore(FILES);
          var keys = files.getAllKeys();
          var values = files.getAll();
          t.oncomplete = function () {
            self.seen = self.versions(keys.result, values.result);
            self.unrestored = { keys: keys.result, values: values.result };
            resolve();
          };
          t.onabort = function () { reject(t.error || keys.error || values.error); };
        });
      });
    },
    // Each key with its record's time, to tell later whether another tab wrote since.
    versions: function (keys, values) {
      var seen = {};
      keys.forEach(function (key, i) {
        var record = values[i];
        var time = record && record.timestamp instanceof Date ? record.timestamp.getTime() : NaN;
        seen[String(key)] = String(time);
      });
      return seen;
    },
    unchanged: function () {
      var self = this;
      return self.open().then(function (db) {
        return new Promise(function (resolve, reject) {
          var t = db.transaction([FILES], 'readonly');
          var files = t.objectStore(FILES);
          var keys = files.getAllKeys();
          var values = files.getAll();
          t.oncomplete = function () {
            var now = self.versions(keys.result, values.result);
            var before = self.seen;
            var same = Object.keys(now).length === Object.keys(before).length &&
              Object.keys(now).every(function (key) { return before[key] === now[key]; });
            resolve(same);
          };
          t.onabort = function () { reject(t.error); };
        });
      });
    },

    // A record put back as a file or folder. One this page would not have written (a mode
    // that is neither, contents that are no bytes) still becomes a file, holding what the
    // record held, so that the game reads it or sets it aside as any damaged save; it is
    // never dropped or written over unseen. A key outside the folder is left alone.
    restore: function (key, record) {
      if (!ownPath(key)) {
        err('fortydays: left alone in the browser\'s storage: ' + String(key));
        return;
      }
      var mode = record && typeof record.mode === 'number' ? record.mode : 0;
      var time = record && record.timestamp instanceof Date ? record.timestamp.getTime() : NaN;
      if (!isFinite(time)) time = Date.now();
      try {
        var contents = record && typeof record === 'object' ? record.contents : undefined;
        if ((mode & S_IFMT) === S_IFDIR && contents === undefined) {
          FS.mkdirTree(key);
        } else {
          var bytes = fileBytes(contents);
          if (!bytes || (mode & S_IFMT) !== S_IFREG) {
            err('fortydays: ' + key + ' in the browser\'s storage is no file (mode ' +
              mode.toString(8) + ', contents ' + Object.prototype.toString.call(contents) +
              '); the game is given what it held');
            bytes = utf8(describe(key, record));
          }
          FS.mkdirTree(parentOf(key));
          FS.writeFile(key, bytes);
        }
        FS.utime(key, time, time);
        this.known[key] = true;
        this.stamps[key] = FS.stat(key).mtime.getTime();
      } catch (error) {
        err('fortydays: ' + key + ' cannot be read back: ' + message(error));
      }
    },

    // What this flush writes: every file and folder changed since it was stored, read
    // now (a write made while the flush runs waits for the next one), and the paths gone.
    changes: function () {
      var puts = [];
      var stamps = {};
      var present = {};
      var self = this;
      (function walk(folder) {
        FS.readdir(folder).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = folder + '/' + name;
          var stat = FS.lstat(path);
          var time = stat.mtime.getTime();
          var isDir = (stat.mode & S_IFMT) === S_IFDIR;
          if (!isDir && (stat.mode & S_IFMT) !== S_IFREG) return;
          present[path] = true;
          stamps[path] = time;
          if (self.stamps[path] !== time) {
            var record = { timestamp: new Date(time), mode: stat.mode };
            if (!isDir) record.contents = FS.readFile(path);
            puts.push({ path: path, record: record });
          }
          if (isDir) walk(path);
        });
      })(DIR);
      var gone = Object.keys(this.known).filter(function (path) { return !present[path]; });
      return { puts: puts, gone: gone, stamps: stamps, known: present };
    },
    write: function (db, changes) {
      var self = this;
      return new Promise(function (resolve, reject) {
        var t;
        try {
          t = db.transaction([FILES], 'readwrite', { durability: 'strict' });
        } catch (error) {
          self.lost(db);
          reject(error);
          return;
        }
        t.oncomplete = function () { resolve(); };
        t.onabort = function () { reject(t.error || new Error('the write to IndexedDB was abandoned')); };
        try {
          var files = t.objectStore(FILES);
          changes.puts.forEach(function (put) { files.put(put.record, put.path); });
          changes.gone.forEach(function (path) { files.delete(path); });
        } catch (error) {
          try { t.abort(); } catch (ignored) { /* already over */ }
          reject(error);
        }
      });
    },

    flush: function () {
      var self = this;
      if (self.role !== 'writer') {
        // Nothing this page does is kept; the game hears so once for each write.
        Promise.resolve().then(function () { self.answer(self.why); });
        return;
      }
      if (self.busy) {
        self.again = true;
        return;
      }
      clearTimeout(self.retryTimer);
      self.retryTimer = 0;
      self.busy = true;
      var changes;
      try {
        changes = self.changes();
      } catch (error) {
        self.finish(error);
        return;
      }
      self.open()
        .then(function (db) { return self.write(db, changes); })
        .then(function () {
          self.stamps = changes.stamps;
          self.known = changes.known;
          self.finish(null);
        }, function (error) { self.finish(error); });
    },
    // A failed flush leaves IndexedDB as it was (the transaction is all or nothing) and
    // is tried again, sooner after a write, else after a growing wait.
    finish: function (error) {
      var self = this;
      self.busy = false;
      if (error) {
        self.stamps = {};
        err('fortydays: the data cannot be stored: ' + message(error));
        self.answer(message(error));
        if (!self.again) {
          self.retryDelay = Math.min(RETRY_MOST_MS, Math.max(RETRY_FIRST_MS, self.retryDelay * 2));
          self.retryTimer = setTimeout(function () { self.flush(); }, self.retryDelay);
        }
      }
      if (self.again) {
        self.again = false;
        self.flush();
        return;
      }
      if (!error) {
        self.retryDelay = 0;
        self.answer('');
      }
      var waiting = self.waiting;
      self.waiting = [];
      waiting.forEach(function (resolve) { resolve(); });
    },
    answer: function (failure) {
      if (Module.fortydaysStored) Module.fortydaysStored(failure);
    },
    // Asked once the store holds a finished game: without it a browser short of space
    // may clear the site's storage, leaderboard and all.
    keep: function () {
      var storage = navigator.storage;
      if (!storage || !storage.persist || !storage.persisted) return;
      storage.persisted().then(function (kept) {
        return kept || storage.persist();
      }).catch(function (error) { err('fortydays: cannot ask to keep the data: ' + error); });
    },
    idle: function () {
      var self = this;
      return new Promise(function (resolve) {
        if (self.busy) self.waiting.push(resolve);
        else resolve();
      });
    },

    // Whether this tab may write: the origin's lock, held for the page's life. A page that
    // must wait for it (a reload whose old page is slow to go, another tab) is a reader
    // meanwhile, and goes on waiting; `granted(release)` is called if the lock comes later.
    claim: function (granted) {
      var locks = navigator.locks;
      // A browser without the lock (older than 2022) cannot tell the tabs apart: each
      // writes, as before there was a lock.
      if (!locks || typeof locks.request !== 'function') return Promise.resolve(true);
      return new Promise(function (resolve) {
        var controller = typeof AbortController === 'function' ? new AbortController() : null;
        var timer = controller ? setTimeout(function () { controller.abort(); }, LOCK_WAIT_MS) : 0;
        var options = controller ? { signal: controller.signal } : { ifAvailable: true };
        // Only the wait running out means another holder; a page the browser gives no
        // locks to (an opaque origin) cannot tell the tabs apart, and writes.
        var refused = function (error) {
          var waitedOut = error && error.name === 'AbortError';
          resolve(!waitedOut);
          if (waitedOut) {
            locks.request(LOCK, function () {
              return new Promise(function (release) { granted(release); });
            }).catch(function () {});
          }
        };
        try {
          locks.request(LOCK, options, function (lock) {
            clearTimeout(timer);
            if (!lock) {
              resolve(false);
              return undefined;
            }
            resolve(true);
            return new Promise(function () {});
          }).catch(refused);
        } catch (error) {
          refused(error);
        }
      });
    },
    // The tab that kept the save is gone. If it stored nothing since this page read the
    // save, what this page holds is the save plus its own play, and it keeps the save
    // from here on; else what it read is old, and it stays a reader until reloaded,
    // leaving the lock to a tab that read the save as it is.
    takeOver: function (release) {
      var self = this;
      self.restored.then(function () {
        if (self.role !== 'reader') {
          release();
          return undefined;
        }
        return self.unchanged().then(function (same) {
          if (!same) {
            release();
            err('fortydays: the save changed in another tab since this page read it; this page stays unsaved');
            self.why = '另一个标签页保存了更新的进度，这里的进度不会保存；请重新载入本页';
          } else {
            self.role = 'writer';
            self.why = '';
          }
          if (Module.fortydaysStorageChanged) Module.fortydaysStorageChanged();
          if (same) self.flush();
        });
      }).catch(function (error) {
        release();
        err('fortydays: the save cannot be checked: ' + message(error));
      });
    },
    start: function () {
      var self = this;
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        self.role = 'none';
        self.why = '此浏览器不提供存储（IndexedDB），本次游戏不会保存';
        return Promise.resolve();
      }
      self.started = self.claim(function (release) { self.takeOver(release); }).then(function (writer) {
        return self.read().then(function () {
          self.role = writer ? 'writer' : 'reader';
          if (!writer) self.why = '四十天已在另一个标签页中打开，这里的进度不会保存；关闭那一个后重新载入本页';
        }, function (error) {
          err('fortydays: the saved data cannot be read back: ' + message(error));
          self.role = 'none';
          self.why = '浏览器拒绝了存储（' + message(error) + '），本次游戏不会保存';
        });
      });
      return self.started;
    },
  };
  Module.fortydaysStore = store;

  // The lock and the read of the save start as this script runs, while the browser
  // still compiles the wasm and unpacks the resources, rather than one after the other
  // once both are done: on a phone each costs tens of milliseconds of a repeat visit's
  // start. What was read is written into the file system only here, once the runtime
  // has its memory (the file system copies through it).
  var started = store.start();
  var restored;
  store.restored = new Promise(function (resolve) { restored = resolve; });
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    addRunDependency('fortydays-data');
    started.then(function () {
      store.restoreAll();
      restored();
      if (Module.fortydaysStorageKnown) Module.fortydaysStorageKnown();
      removeRunDependency('fortydays-data');
    });
  });
})();
