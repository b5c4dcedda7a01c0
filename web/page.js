// The page around the game: fits the 720x1280 canvas into the phone's screen, keeps the
// browser's own touch gestures away from it, starts the engine and keeps the offline copy.
'use strict';

(function () {
    const CANVAS_WIDTH = 720;
    const CANVAS_HEIGHT = 1280;
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    const status = document.getElementById('status');

    function showStatus(text, failed) {
        status.textContent = text;
        status.classList.toggle('failed', !!failed);
    }

    // The largest 9:16 box inside the stage (the screen less its safe areas), in whole
    // device pixels so that the canvas's backing store maps onto the screen one to one.
    function fit() {
        const style = getComputedStyle(stage);
        const width = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const height = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
        if (width <= 0 || height <= 0) return;
        const ratio = window.devicePixelRatio || 1;
        const scale = Math.min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT);
        canvas.style.width = Math.floor(CANVAS_WIDTH * scale * ratio) / ratio + 'px';
        canvas.style.height = Math.floor(CANVAS_HEIGHT * scale * ratio) / ratio + 'px';
    }
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    // The address bar showing or hiding changes only the visual viewport on some browsers.
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

    // Pull-to-refresh, pinch zoom and page scrolling all start from a touchmove the page
    // does not cancel. The hidden text field the engine places over a focused input keeps
    // its own gestures (moving the caret, picking a candidate).
    function isTextField(target) {
        return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
    }
    document.addEventListener(
        'touchmove',
        (event) => {
            if (!isTextField(event.target)) event.preventDefault();
        },
        { passive: false }
    );
    document.addEventListener('gesturestart', (event) => event.preventDefault());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    // Engine start-up. The engine reads ?seed=N from the address itself (a replayable
    // game, as --seed on the desktop) and answers on window.fortydays once it runs
    // (engine/platform/web/README.md).
    function fail(what) {
        showStatus('无法启动：' + what, true);
    }

    window.Module = {
        canvas: canvas,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            if (text) showStatus('加载中…');
        },
        onAbort: (what) => fail(what),
    };
    window.fortydaysPage = { fit: fit };

    // Without WebAssembly (switched off by the browser's strictest security settings,
    // or a browser from before 2017) the game cannot run at all: say so, not 加载中… for ever.
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('此浏览器没有开启 WebAssembly，四十天无法运行。请关闭阻止它的安全设置（例如 iPhone 的锁定模式），或换用其他浏览器');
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
        window.fortydays.quit.then(showEnded);
        const showStorage = (storage) => {
            notice.textContent = storage.saves ? '' : storage.why;
            notice.hidden = storage.saves;
        };
        window.fortydays.storage.then(showStorage);
        window.addEventListener('fortydays-storage', (event) => showStorage(event.detail));
        window.fortydays.ready.then(
            () => showStatus(''),
            (error) => fail(error.message)
        );
    };
    script.onerror = () => fail('fortydays.js');
    document.body.appendChild(script);

    // The offline copy: every file of the build, cached by the service worker on the first
    // visit (see sw.js). A page opened from a file or an insecure origin goes without.
    if ('serviceWorker' in navigator && window.isSecureContext) {
        window.addEventListener('load', () => {
            navigator.serviceWorker.register('sw.js').catch((error) => console.warn('service worker: ' + error));
        });
    }
})();
