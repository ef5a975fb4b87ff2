// The generator page: encodes the text or file as the user types, draws the
// symbol, shows what the encoder chose, and offers PNG and SVG downloads, and
// PDF and SVG at the printed size of the X-dimension.
// Every failure is shown in the page; nothing is thrown to the console.
const $ = (id) => document.getElementById(id);
const errorBox = $('error');
const symbolBox = $('symbol');
const preview = $('preview');
const downloads = [$('download-png'), $('download-svg'), $('download-print-pdf'), $('download-print-svg')];
const MM_PER_UNIT = { mm: 1, mil: 0.0254, in: 25.4 };

let library = null;
let fileBytes = null;  // a chosen file replaces the text until cleared
let current = null;    // { symbol, style } of the symbol on show

function showError(message) {
    errorBox.textContent = message;
    errorBox.hidden = false;
    symbolBox.classList.add('failed');
    for (const button of downloads) button.disabled = true;
    current = null;
}

function readStyle() {
    return {
        moduleWidth: Number($('module-width').value),
        rowHeight: Number($('row-height').value),
        quietZone: Number($('quiet-zone').value),
        bar: $('bar').value,
        space: $('space').value,
    };
}

// The print options: the X-dimension in mm and the printer's dpi, with the
// rows and quiet zone of the image options (in modules).
function readPrint() {
    return {
        rowHeight: Number($('row-height').value),
        quietZone: Number($('quiet-zone').value),
        bar: $('bar').value,
        space: $('space').value,
        xdim: Number($('xdim').value) * MM_PER_UNIT[$('xdim-unit').value],
        dpi: Number($('dpi').value),
    };
}

// The printed size in mm, and the X-dimension a raster printer draws: a whole
// number of its dots.
function showPrintedSize(symbol, print) {
    const across = (symbol.width + 2 * print.quietZone) * print.xdim;
    const down = (symbol.rows * print.rowHeight + 2 * print.quietZone) * print.xdim;
    const dots = Math.max(1, Math.round((print.xdim * print.dpi) / 25.4));
    const drawn = (dots * 25.4) / print.dpi;
    $('printed-size').textContent = `${across.toFixed(1)} x ${down.toFixed(1)} mm; at ${print.dpi} dpi a module ` +
        `is ${dots} dot${dots === 1 ? '' : 's'}, ${drawn.toFixed(3)} mm`;
}

// An empty number field is automatic; anything else must be a whole number.
// MicroPDF417 takes the columns only: its size fixes the error correction.
function readOptions() {
    const columns = $('columns').value.trim();
    if ($('compact').value === 'micro') return { micro: true, columns: columns === '' ? 0 : Number(columns) };
    return {
        level: Number($('level').value),
        columns: columns === '' ? 0 : Number(columns),
        aspect: Number($('aspect').value),
        compact: $('compact').value === 'compact',
    };
}

function describe(error) {
    if (error instanceof library.Pdf417Error) {
        const hints = {
            PDF417_INPUT_TOO_LONG: 'Too long: ',
            PDF417_TOO_MANY_ROWS: 'Too long for these columns: ',
            PDF417_LEVEL_TOO_HIGH: 'Too long for this level: ',
            PDF417_SHAPE_TOO_SMALL: 'Too long for this shape: ',
            PDF417_INVALID_LEVEL: 'Bad option: ',
            PDF417_INVALID_COLUMNS: 'Bad option: ',
            PDF417_INVALID_MICRO_SIZE: 'Bad option: ',
            PDF417_MICRO_INPUT_TOO_LONG: 'Too long for MicroPDF417: ',
            PDF417_INVALID_STYLE: 'Bad image setting: ',
            PDF417_IMAGE_TOO_LARGE: 'Image too large: ',
        };
        return (hints[error.status] ?? '') + error.message + ` (${error.status})`;
    }
    return `Unexpected failure: ${error?.message ?? error}`;
}

function update() {
    if (library === null) return;
    const data = fileBytes ?? $('text').value;
    try {
        const symbol = library.encode(data, readOptions());
        const style = readStyle();
        library.drawToCanvas(symbol, preview, style);
        const print = readPrint();
        current = { symbol, style, print };
        showPrintedSize(symbol, print);
        $('info-size').textContent = `${symbol.micro ? 'MicroPDF417' : 'PDF417'} ${symbol.columns} × ${symbol.rows}` +
            `, ${symbol.width} × ${symbol.rows} modules`;
        $('info-level').textContent = symbol.micro ? 'fixed by the size' : symbol.level;
        $('info-columns').textContent = symbol.columns;
        $('info-rows').textContent = symbol.rows;
        $('info-codewords').textContent = symbol.codewords.length;
        $('info-bytes').textContent = typeof data === 'string' ? new TextEncoder().encode(data).length : data.length;
        errorBox.hidden = true;
        symbolBox.classList.remove('failed');
        for (const button of downloads) button.disabled = false;
        document.body.dataset.state = 'ready';
    } catch (error) {
        showError(describe(error));
        document.body.dataset.state = 'error';
    }
    // Lets a test wait for the preview of its own input.
    document.body.dataset.updates = String(Number(document.body.dataset.updates ?? 0) + 1);
}

function download(bytes, type, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = Object.assign(document.createElement('a'), { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function saveAs(kind) {
    if (current === null) return;
    try {
        if (kind === 'png') download(library.toPNG(current.symbol, current.style), 'image/png', 'pdf417.png');
        else if (kind === 'svg') download(library.toSVG(current.symbol, current.style), 'image/svg+xml', 'pdf417.svg');
        else if (kind === 'print-pdf') download(library.toPDF(current.symbol, current.print), 'application/pdf', 'pdf417.pdf');
        else download(library.toSVG(current.symbol, { ...current.print, moduleWidth: 1 }), 'image/svg+xml', 'pdf417-print.svg');
    } catch (error) {
        showError(describe(error));
    }
}

async function useFile(file) {
    try {
        fileBytes = new Uint8Array(await file.arrayBuffer());
        $('file-name').textContent = `${file.name}, ${fileBytes.length} bytes`;
        $('clear-file').hidden = false;
        $('text').disabled = true;
    } catch (error) {
        showError(`The file could not be read: ${error?.message ?? error}`);
        return;
    }
    update();
}

function useText() {
    fileBytes = null;
    $('file').value = '';
    $('file-name').textContent = '';
    $('clear-file').hidden = true;
    $('text').disabled = false;
    update();
}

// MicroPDF417 has no level or aspect to choose, 1 to 4 columns, and rows 2
// modules tall by default; the fields follow the type chosen.
function followType() {
    const micro = $('compact').value === 'micro';
    $('level').disabled = micro;
    $('aspect').disabled = micro;
    $('columns').max = micro ? '4' : '30';
    const rowHeight = $('row-height');
    if (micro && rowHeight.value === '3') rowHeight.value = '2';
    else if (!micro && rowHeight.value === '2') rowHeight.value = '3';
}

async function start() {
    try {
        library = await import('../src/index.js');
    } catch (error) {
        showError(`The encoder could not be loaded: ${error?.message ?? error}`);
        return;
    }
    $('form').addEventListener('input', (event) => {
        if (event.target.id === 'compact') followType();
        if (event.target.id !== 'file') update();
    });
    $('form').addEventListener('submit', (event) => event.preventDefault());
    $('file').addEventListener('change', () => {
        const [file] = $('file').files;
        if (file) useFile(file);
    });
    $('clear-file').addEventListener('click', useText);
    $('download-png').addEventListener('click', () => saveAs('png'));
    $('download-svg').addEventListener('click', () => saveAs('svg'));
    $('download-print-pdf').addEventListener('click', () => saveAs('print-pdf'));
    $('download-print-svg').addEventListener('click', () => saveAs('print-svg'));
    update();
}

start();
