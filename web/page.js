'use strict';
// The page: its boxes, buttons and files. Every rule of the hidden format and of protection is the engine's,
// which runs in a worker; this script only moves texts between the person and the engine.
(() => {
    // Texts longer than this are kept as they are but not put in a box, which would be slow to lay out.
    const kShownBytes = 2 * 1024 * 1024;
    // As the tool, the page reads and writes texts up to the engine's limits; this is the most it opens.
    const kLargestText = 64 * 1024 * 1024;
    const byId = (id) => document.getElementById(id);
    const utf8 = new TextEncoder();
    const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
    const plainUtf8 = new TextDecoder('utf-8', { ignoreBOM: true });

    const worker = new Worker(URL.createObjectURL(
        new Blob([byId('worker-script').textContent], { type: 'text/javascript' })));
    const waiting = new Map();
    let nextId = 0;
    worker.onmessage = (event) => {
        const answer = event.data;
        if (answer.kind === 'progress') {
            showProgress(answer.done);
            return;
        }
        waiting.get(answer.id)(answer.result);
        waiting.delete(answer.id);
    };
    worker.onerror = (event) => {
        event.preventDefault();
        say(`The page's engine stopped (${event.message}): reload the page to go on.`);
    };
    function ask(call, request) {
        return new Promise((resolve) => {
            const id = nextId++;
            waiting.set(id, resolve);
            worker.postMessage({ id, call, ...request });
        });
    }

    // The cover text as bytes, exactly as it was opened or typed: its byte-order mark and line breaks stay.
    let cover = { bytes: new Uint8Array(), name: 'text.txt' };
    let reading = null; // the engine's answer for the current text
    let result = null; // the bytes that the last hide or remove wrote
    let showDamaged = false;

    function say(text) {
        byId('status').textContent = text;
    }

    function showProgress(done) {
        const bar = byId('progress');
        bar.hidden = cover.bytes.length < kShownBytes || done >= 1;
        bar.value = done;
    }

    function describeBytes(bytes) {
        const lineBreak = bytes.indexOf(10);
        const crlf = lineBreak > 0 && bytes[lineBreak - 1] === 13;
        const mark = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
        return `${bytes.length.toLocaleString('en')} bytes of UTF-8${mark ? ' with a byte-order mark' : ''}` +
            (lineBreak < 0 ? '' : crlf ? ', CR LF line breaks' : ', LF line breaks');
    }

    // The tool's checks on a text it reads: no NUL byte, and well-formed UTF-8. Answers the text, or nothing.
    function decoded(bytes, name) {
        const nul = bytes.indexOf(0);
        if (nul >= 0) {
            say(`${name} holds a NUL byte at byte offset ${nul}: it is not a UTF-8 text.`);
            return null;
        }
        try {
            return strictUtf8.decode(bytes);
        } catch {
            say(`${name} is not valid UTF-8.`);
            return null;
        }
    }

    function setCover(bytes, name, text) {
        cover = { bytes, name };
        const box = byId('cover');
        const shown = bytes.length <= kShownBytes;
        box.value = shown ? text : '';
        box.readOnly = !shown;
        box.placeholder = shown ? '' : `${name} is too long to show here; it is kept as it is.`;
        byId('cover-about').textContent = `${name}: ${describeBytes(bytes)}`;
        readCover();
    }

    async function openFile(file) {
        if (file.size > kLargestText) {
            say(`${file.name} is longer than ${kLargestText / 1024 / 1024} MiB, more than this page opens.`);
            return;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        const text = decoded(bytes, file.name);
        if (text === null)
            return;
        setCover(bytes, file.name, bytes.length <= kShownBytes ? text : '');
        say(`Opened ${file.name}.`);
    }

    // Reads the text's room and any message hidden in it.
    let readCount = 0;
    async function readCover(passphrase) {
        const count = ++readCount;
        const answer = await ask('read', { cover: cover.bytes, passphrase });
        if (count !== readCount)
            return; // the text changed meanwhile
        reading = answer;
        showDamaged = false;
        showReading();
        measureMessage();
    }

    function showReading() {
        const answer = reading;
        byId('room').textContent = answer.status === 'memory' ? '' :
            `${answer.bitsAvailable} bits, room for ${answer.letters} characters of plain letters; ` +
            (answer.protectedBytes === 0 ? 'no room for a protected message' :
                `room for a protected message of ${answer.protectedBytes} bytes of UTF-8`);
        const states = {
            none: answer.text,
            locked: 'The message is protected with a passphrase. Give it to open the message.',
            unopened: 'The passphrase is wrong, or the message was damaged.',
            corrupt: answer.text,
            sound: answer.protected ? 'The message is protected with a passphrase, and it opened.' :
                'A hidden message was found.',
            memory: answer.text,
        };
        byId('found-state').textContent = cover.bytes.length === 0 ? '' : states[answer.status];
        byId('unlock').hidden = answer.status !== 'locked' && answer.status !== 'unopened';
        byId('damaged').hidden = answer.status !== 'corrupt' || showDamaged;
        const shown = answer.status === 'sound' || (answer.status === 'corrupt' && showDamaged);
        byId('found').value = shown ? answer.message : '';
        const info = byId('info');
        info.replaceChildren();
        if (answer.status === 'none' || answer.status === 'memory' || cover.bytes.length === 0)
            return;
        const share = (bits, percent) =>
            `${bits.toLocaleString('en')} bits` + (percent === undefined ? '' : `  (${percent}%)`);
        for (const [term, value] of [
            ['Application used to create the message', answer.creatorApp],
            ['Time and date on which the message was created', answer.creationTime],
            ['Amount of data required to store the message', share(answer.messageBits, answer.messageBitsShare)],
            ['Amount of data required to store additional information', share(answer.infoBits, answer.infoBitsShare)],
            ['Total amount of data that can be hidden in the text', `${answer.bitsAvailable.toLocaleString('en')} bits`],
            ['Number of minor errors detected in the data', answer.errorCount.toLocaleString('en')],
        ]) {
            const dt = document.createElement('dt');
            dt.textContent = term;
            const dd = document.createElement('dd');
            dd.textContent = value;
            info.append(dt, dd);
        }
    }

    // The message's share of the room, as it is typed.
    let measureCount = 0;
    async function measureMessage() {
        const count = ++measureCount;
        const room = reading ? reading.bitsAvailable : 0;
        const answer = await ask('measure', { message: byId('message').value, protect: byId('protect').checked, room });
        if (count !== measureCount)
            return;
        const share = byId('share');
        let fits = false;
        if (answer.empty) {
            share.textContent = '(No message entered)';
        } else if (answer.bits === 0) {
            share.textContent = 'Nothing in this message can be hidden';
        } else if (room === 0) {
            share.textContent = 'The text has no room for a message';
        } else {
            fits = answer.bits <= room;
            share.textContent = fits ?
                `This message uses ${Math.min(Math.max(answer.bitsShare, 1), 100)}% of the available space` :
                `This message exceeds the available space by ${Math.max(answer.bitsShare, 101) - 100}%`;
        }
        const uncarried = byId('uncarried');
        uncarried.hidden = !answer.uncarried;
        uncarried.textContent = answer.uncarried ?
            `These characters cannot be hidden and will be left out: ${answer.uncarried}.` : '';
        byId('hide').disabled = !fits;
    }

    function setResult(bytes, verb) {
        result = bytes;
        const shown = bytes.length <= kShownBytes;
        byId('result').value = shown ? plainUtf8.decode(bytes) : '';
        byId('result').placeholder = shown ? '' : 'The text is too long to show here: save it as a file.';
        for (const id of ['copy', 'save', 'use-result'])
            byId(id).disabled = false;
        say(`${verb} Copy the text or save it as a file; send it on as a file or as plain text.`);
    }

    async function hide() {
        const message = byId('message').value;
        let passphrase;
        if (byId('protect').checked) {
            passphrase = byId('passphrase').value;
            if (passphrase === '') {
                say('Give a passphrase to protect the message.');
                byId('passphrase').focus();
                return;
            }
            if (passphrase !== byId('passphrase-again').value) {
                say('The two passphrases differ.');
                byId('passphrase-again').focus();
                return;
            }
        } else if (!byId('uncarried').hidden &&
            !confirm(`${byId('uncarried').textContent}\n\nDo you want to hide the message without them?`)) {
            return;
        }
        say('Hiding the message…');
        const answer = await ask('add', { cover: cover.bytes, message, passphrase });
        if (answer.status === 'written')
            setResult(answer.output, 'The message is hidden.');
        else if (answer.status === 'tooLong')
            say(`The message does not fit: it needs ${answer.bits} bits, the text holds ${answer.bitsAvailable}.`);
        else
            say(answer.text);
    }

    async function remove() {
        say('Removing the hidden message…');
        const answer = await ask('remove', { cover: cover.bytes });
        if (answer.status === 'written')
            setResult(answer.output, 'Every gap between words is now a single space.');
        else
            say(answer.text);
    }

    function save() {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([result], { type: 'text/plain' }));
        link.download = cover.name.replace(/(\.txt)?$/, '-hidden.txt');
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }

    async function copy() {
        try {
            await navigator.clipboard.writeText(new TextDecoder().decode(result));
            say('The text is copied.');
        } catch {
            say('The text could not be copied: select it in the box and copy it, or save it as a file.');
        }
    }

    let typing = 0;
    byId('cover').addEventListener('input', () => {
        clearTimeout(typing);
        typing = setTimeout(() => {
            const text = byId('cover').value;
            cover = { bytes: utf8.encode(text), name: cover.name };
            byId('cover-about').textContent = describeBytes(cover.bytes);
            readCover();
        }, 150);
    });
    byId('message').addEventListener('input', measureMessage);
    byId('protect').addEventListener('change', () => {
        byId('passphrases').hidden = !byId('protect').checked;
        measureMessage();
    });
    byId('open').addEventListener('click', () => byId('open-file').click());
    byId('open-file').addEventListener('change', (event) => {
        if (event.target.files.length)
            openFile(event.target.files[0]);
        event.target.value = '';
    });
    const dropZone = byId('cover-section');
    dropZone.addEventListener('dragover', (event) => {
        event.preventDefault();
        dropZone.classList.add('dropping');
    });
    dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dropping'));
    dropZone.addEventListener('drop', (event) => {
        event.preventDefault();
        dropZone.classList.remove('dropping');
        if (event.dataTransfer.files.length)
            openFile(event.dataTransfer.files[0]);
    });
    byId('unlock-button').addEventListener('click', () => readCover(byId('open-passphrase').value));
    byId('open-passphrase').addEventListener('keydown', (event) => {
        if (event.key === 'Enter')
            readCover(byId('open-passphrase').value);
    });
    byId('show-anyway').addEventListener('click', () => {
        showDamaged = true;
        showReading();
        say('The message failed its check and may be damaged.');
    });
    byId('hide').addEventListener('click', hide);
    byId('remove').addEventListener('click', remove);
    byId('save').addEventListener('click', save);
    byId('copy').addEventListener('click', copy);
    byId('use-result').addEventListener('click', () => {
        setCover(result, cover.name, result.length <= kShownBytes ? plainUtf8.decode(result) : '');
        say('The result is now the text.');
    });
    readCover();
})();
