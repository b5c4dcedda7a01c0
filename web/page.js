// The page around the game: fits the canvas (720 wide, 1280 or more tall) into the phone's screen, keeps the
// browser's own touch gestures away from it, starts the engine and keeps the offline copy.
'use strict';

(function () {
    const CANVAS_WIDTH = 720;
    const CANVAS_HEIGHT = 1280;
    // A taller screen gets a taller canvas (the engine lays its screens out on the box's
    // shape), up to this height over the width: more rows on a tall phone, not bars.
    const TALLEST = 2.4;
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    const status = document.getElementById('status');

    // The page's own words, in the language the browser's settings put first (the game
    // itself keeps the player's choice in its save): the same reading of the tags as the
    // game's, Traditional Chinese for Taiwan, Hong Kong, Macau and zh-Hant, Simplified for
    // other Chinese, English for everything else.
    const TEXTS = {
        'zh-Hans': {
            name: '四十天', loading: '加载中', ended: '游戏已结束', endedText: '四十天已结束',
            restart: '重新开始', cannotStart: '无法启动：', update: '新版本已就绪 · 点此更新',
            noWasm: '此浏览器没有开启 WebAssembly，四十天无法运行。请关闭阻止它的安全设置（例如 iPhone 的锁定模式），或换用其他浏览器',
            rotate: '请把手机竖过来', rotateHint: '四十天按竖屏排版，横过来放不下',
        },
        'zh-Hant': {
            name: '四十天', loading: '載入中', ended: '遊戲已結束', endedText: '四十天已結束',
            restart: '重新開始', cannotStart: '無法啟動：', update: '新版本已就緒 · 點此更新',
            noWasm: '此瀏覽器沒有開啟 WebAssembly，四十天無法執行。請關閉阻止它的安全設定（例如 iPhone 的鎖定模式），或換用其他瀏覽器',
            rotate: '請把手機豎過來', rotateHint: '四十天按直向排版，橫過來放不下',
        },
        en: {
            name: 'Forty Days', loading: 'Loading', ended: 'The game has ended', endedText: 'Forty Days has ended',
            restart: 'Start again', cannotStart: 'Cannot start: ', update: 'A new version is ready · tap to update',
            noWasm: 'WebAssembly is switched off in this browser, so Forty Days cannot run. Turn off the security setting that blocks it (such as Lockdown Mode on an iPhone) or use another browser',
            rotate: 'Turn your phone upright', rotateHint: 'Forty Days is laid out for a portrait screen',
        },
    };
    function pageLanguage() {
        const tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
        for (const tag of tags) {
            const t = String(tag).toLowerCase();
            if (!t) continue;
            if (t === 'zh' || t.startsWith('zh-')) {
                const traditional = t.includes('hant') || /^zh-(tw|hk|mo)(-|$)/.test(t);
                return traditional && !t.includes('hans') ? 'zh-Hant' : 'zh-Hans';
            }
            return 'en';
        }
        return 'zh-Hans';
    }
    const language = pageLanguage();
    const words = TEXTS[language];
    document.documentElement.lang = language === 'en' ? 'en' : language === 'zh-Hant' ? 'zh-TW' : 'zh-CN';
    document.title = words.name;
    // The page's first script has put the title in this language already; writing it
    // again would paint it anew (a later largest paint, for the browser).
    const loadingTitle = document.querySelector('#loading h1');
    if (loadingTitle.textContent !== words.name) loadingTitle.textContent = words.name;
    document.getElementById('progress').setAttribute('aria-label', words.loading);
    document.getElementById('ended').setAttribute('aria-label', words.ended);
    document.querySelector('#ended p').textContent = words.endedText;
    document.getElementById('restart').textContent = words.restart;
    document.querySelector('#rotate p').textContent = words.rotate;
    document.querySelector('#rotate .hint').textContent = words.rotateHint;

    const loading = document.getElementById('loading');
    const progress = document.getElementById('progress');
    const progressBar = document.getElementById('progress-bar');

    function showStatus(text, failed) {
        status.textContent = text;
        status.classList.toggle('failed', !!failed);
        if (failed) loading.classList.remove('done');
    }

    // The loading screen's bar: the engine's script, then its package as it arrives (the
    // runtime reports "(bytes/total)"), then the start. It never goes back.
    let shown = 0;
    function showProgress(fraction) {
        shown = Math.max(shown, Math.min(1, fraction));
        progressBar.style.width = (shown * 100).toFixed(1) + '%';
        progress.setAttribute('aria-valuenow', String(Math.round(shown * 100)));
    }
    showProgress(0.05);

    // The largest box inside the stage (the screen less its safe areas) no wider than 9:16
    // and no taller than TALLEST, in whole device pixels so that the canvas's backing store
    // maps onto the screen one to one.
    function fit() {
        const style = getComputedStyle(stage);
        const width = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const height = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
        if (width <= 0 || height <= 0) return;
        const ratio = window.devicePixelRatio || 1;
        const boxWidth = Math.min(width, (height * CANVAS_WIDTH) / CANVAS_HEIGHT);
        const boxHeight = Math.min(height, boxWidth * TALLEST);
        canvas.style.width = Math.floor(boxWidth * ratio) / ratio + 'px';
        canvas.style.height = Math.floor(boxHeight * ratio) / ratio + 'px';
    }
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    // The address bar showing or hiding changes only the visual viewport on some browsers.
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

    // Pull-to-refresh and page scrolling start from a one-finger touchmove the page does
    // not cancel; two fingers are a pinch, left to the browser so that anyone can enlarge
    // the screen (the game plays with one finger and lets go of it when a second comes).
    // The hidden text field the engine places over a focused input keeps its own gestures
    // (moving the caret, picking a candidate).
    function isTextField(target) {
        return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
    }
    document.addEventListener(
        'touchmove',
        (event) => {
            if (!isTextField(event.target) && event.touches.length < 2) event.preventDefault();
        },
        { passive: false }
    );
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    // Engine start-up. The engine reads ?seed=N from the address itself (a replayable
    // game, as --seed on the desktop) and answers on window.fortydays once it runs
    // (engine/platform/web/README.md).
    function fail(what) {
        showStatus(words.cannotStart + what, true);
    }

    window.Module = {
        canvas: canvas,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            const part = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
            if (part && Number(part[2]) > 0) showProgress(0.3 + 0.6 * (Number(part[1]) / Number(part[2])));
        },
        onAbort: (what) => fail(what),
    };
    window.fortydaysPage = { fit: fit };

    // Without WebAssembly (switched off by the browser's strictest security settings,
    // or a browser from before 2017) the game cannot run at all: say so, not 加载中… for ever.
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail(words.noWasm);
        return;
    }

    const script = document.createElement('script');
    script.src = 'fortydays.js';
    script.async = true;
    const notice = document.getElementById('notice');
    const ended = document.getElementById('ended');
    // A page cannot close itself: the game's 退出 leads here, with the way back in.
    function showEnded() {
        ended.hidden = false;
        document.getElementById('restart').focus();
    }
    document.getElementById('restart').addEventListener('click', () => window.location.reload());
    script.onload = () => {
        showProgress(0.3);
        window.fortydays.quit.then(showEnded);
        const showStorage = (storage) => {
            notice.textContent = storage.saves ? '' : storage.why;
            notice.hidden = storage.saves;
        };
        window.fortydays.storage.then(showStorage);
        window.addEventListener('fortydays-storage', (event) => showStorage(event.detail));
        window.fortydays.ready.then(
            () => window.fortydays.firstFrame.then(() => {
                showProgress(1);
                showStatus('');
                loading.classList.add('done');
                registerOffline();
                keepBack();
            }),
            (error) => fail(error.message)
        );
    };
    script.onerror = () => fail('fortydays.js');
    document.body.appendChild(script);

    // The phone's Back walks back through the game (its topmost dialog, then the screen
    // under it: a game's screen goes to the title) instead of leaving the page; the game
    // decides what each press does, as its own way back on that screen would (the engine
    // takes it as its Back key). The page keeps one history entry of its own above the
    // one it was opened at, and Back lands on the lower one. Browsers skip entries added
    // without the player's touch, so the entry is put back only on a touch, a click or a
    // key, and never while one is already there.
    function keepBack() {
        let armed = false;
        const arm = () => {
            if (armed) return;
            armed = true;
            history.pushState({ fortydays: 'back' }, '');
        };
        for (const type of ['pointerup', 'touchend', 'keydown']) window.addEventListener(type, arm, true);
        window.addEventListener('popstate', () => {
            if (!armed) return;
            armed = false;
            window.Module.fortydaysInput.key('BrowserBack');
        });
    }

    // The offline copy: every file of the build, cached by the service worker on the first
    // visit (see sw.js). A page opened from a file or an insecure origin goes without. It
    // is registered once the game runs, so that on a slow network its copy of the files
    // does not compete with the first visit's own download.
    function registerOffline() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
        // A page kept by one worker that gets another is running the old build: the new
        // one is stored, and a reload starts it. (The first worker of a first visit
        // replaces none.)
        let kept = navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            if (kept) showUpdate();
            kept = navigator.serviceWorker.controller;
        });
        const audio = window.Module.fortydaysAudio && !window.Module.fortydaysAudio.playsOgg() ? 'mp3' : 'ogg';
        navigator.serviceWorker
            .register('sw.js?audio=' + audio)
            .then((registration) => {
                // A phone keeps a tab for days: look again whenever it comes back.
                document.addEventListener('visibilitychange', () => {
                    if (!document.hidden) registration.update().catch(() => {});
                });
            })
            .catch((error) => console.warn('service worker: ' + error));
    }

    // The notice of a new build; a tap reloads once the game has stored what it was
    // writing, so that the reload loses nothing.
    function showUpdate() {
        if (document.getElementById('update')) return;
        const button = document.createElement('button');
        button.id = 'update';
        button.type = 'button';
        button.textContent = words.update;
        button.addEventListener('click', () => {
            button.disabled = true;
            window.fortydays.saved().then(() => location.reload());
        });
        document.body.appendChild(button);
    }
})();
