"""The pdf417 Python module: encode, read back with zxing-cpp, errors."""
import io
import threading

import numpy
import pytest
import zxingcpp

import pdf417


def decode(symbol, **style):
    """The bytes zxing-cpp reads from the symbol's pixels."""
    width, height, grey = symbol.pixels(**style)
    image = numpy.frombuffer(grey, dtype=numpy.uint8).reshape(height, width)
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.PDF417)
    assert result is not None, "zxing-cpp found no symbol"
    return result.bytes


@pytest.mark.parametrize("data", [
    b"Hello, World!",
    b"\x00\xff\x00 binary with NUL",
    b"0123456789" * 40,
    bytes(range(256)),
])
def test_bytes_round_trip(data):
    assert decode(pdf417.encode(data)) == data


def test_text_is_sent_as_utf8():
    symbol = pdf417.encode("Grüße, 東京")
    assert decode(symbol) == "Grüße, 東京".encode("utf-8")


def test_options_and_properties():
    symbol = pdf417.encode(b"ABC", level=5, columns=4, compact=True)
    assert (symbol.level, symbol.columns, symbol.compact) == (5, 4, True)
    assert symbol.width == 17 * 4 + 35
    assert len(symbol.matrix) == symbol.rows
    assert symbol.row(0) == symbol.matrix[0] and len(symbol.row(0)) == symbol.width
    assert len(symbol.codewords) == symbol.rows * symbol.columns
    assert symbol.codewords[0] == symbol.rows * symbol.columns - 64  # the length descriptor
    assert symbol.data_codewords == 3
    assert "4 columns" in repr(symbol)
    with pytest.raises(IndexError):
        symbol.row(symbol.rows)


def test_micro_symbol():
    symbol = pdf417.encode(b"ABC", micro=True)
    assert (symbol.layout, symbol.micro, symbol.level, symbol.compact) == ("micro", True, -1, False)
    assert (symbol.columns, symbol.rows, symbol.width) == (1, 11, 38)
    assert symbol.codewords[0] == 900 and len(symbol.codewords) == 11
    assert "MicroPDF417" in repr(symbol)
    assert pdf417.encode(b"ABC").layout == "pdf417" and not pdf417.encode(b"ABC").micro
    sized = pdf417.encode(b"ABC", micro=True, columns=4, rows=44)
    assert (sized.columns, sized.rows, sized.width) == (4, 44, 99)
    # Rows are 2 modules tall unless asked otherwise.
    assert symbol.pixels(scale=1, quiet_zone=0)[1] == 2 * 11
    assert symbol.pixels(scale=1, quiet_zone=0, row_height=3)[1] == 3 * 11
    assert pdf417.encode(b"ABC").pixels(scale=1, quiet_zone=0)[1] == 3 * pdf417.encode(b"ABC").rows


def test_classic_is_the_record_interfaces_encoding():
    symbol = pdf417.encode(b"ABC", classic=True)
    assert (symbol.level, symbol.columns, symbol.rows, symbol.width) == (2, 2, 6, 103)
    assert symbol.codewords[:4] == [4, 1, 89, 900]


def test_fewest_codewords_by_default():
    data = b'{"id": 12345678, "name": "a,b;c"}'
    assert pdf417.encode(data).data_codewords < pdf417.encode(data, classic=True).data_codewords
    assert decode(pdf417.encode(data)) == data


def test_shape_options():
    data = b"shape " * 40
    assert pdf417.encode(data, columns=4).columns == 4
    assert pdf417.encode(data, rows=12).rows == 12
    wide = pdf417.encode(data, aspect=4.0)
    tall = pdf417.encode(data, aspect=0.5)
    assert wide.columns > tall.columns
    with pytest.warns(UserWarning, match="columns"):
        changed = pdf417.encode(b"9" * 1130, columns=5)
    assert changed.columns == 6
    assert decode(changed) == b"9" * 1130


def test_eci_segments_and_reader_init():
    symbol = pdf417.encode("Grüße", eci=26)
    assert symbol.codewords[1:3] == [927, 26]
    assert decode(symbol) == "Grüße".encode("utf-8")
    mixed = pdf417.encode([(3, b"Gr\xfc\xdfe"), (26, "東京")])
    assert decode(mixed) == b"Gr\xfc\xdfe" + "東京".encode("utf-8")
    assert pdf417.encode(b"PROGRAM", reader_init=True).codewords[1] == 921


@pytest.mark.parametrize("segments, text", [
    ([(26, "é"), (-1, b"\xe9")], "éé"),
    ([(26, "東京"), (-1, b"caf\xe9"), (26, "!")], "東京café!"),
    ([(-1, b"\xe9"), (26, "é")], "éé"),
])
def test_a_segment_without_eci_reads_in_the_default_character_set(segments, text):
    """After a segment with an ECI, one without is put back under ECI 3
    (ISO/IEC 8859-1), so that readers do not read it in the ECI before it."""
    width, height, grey = pdf417.encode(segments).pixels()
    image = numpy.frombuffer(grey, dtype=numpy.uint8).reshape(height, width)
    assert zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.PDF417).text == text


def test_png_svg_and_bmp_bytes():
    symbol = pdf417.encode(b"files")
    png = symbol.png(scale=3, bar="#1F3F7F", space=0xFFFFE0)
    assert png.startswith(b"\x89PNG\r\n\x1a\n")
    assert symbol.svg().startswith(b"<?xml")
    bmp = symbol.bmp(bits_per_pixel=8)
    assert bmp[:2] == b"BM" and int.from_bytes(bmp[2:6], "little") == len(bmp)


def test_print_files():
    symbol = pdf417.encode(b"print")
    pdf = symbol.pdf(xdim=0.254, bar_cmyk=(0, 0, 0, 100))
    assert pdf.startswith(b"%PDF-1.") and b"0 0 0 1 k" in pdf and b" rg\n" not in pdf
    eps = symbol.eps(xdim=0.254, rotate=90)
    assert eps.startswith(b"%!PS-Adobe-3.0 EPSF-3.0") and b"%%HiResBoundingBox: 0 0 " in eps
    png = symbol.png(xdim=0.254, dpi=600)
    assert png == symbol.png(scale=6, xdim=0.254, dpi=600)
    assert symbol.pdf(xdim=0.254) == symbol.pdf(xdim=0.254)


@pytest.mark.parametrize("call, status", [
    (lambda: pdf417.encode(b"x" * (pdf417.MAX_DATA_BYTES + 1)), "input_too_long"),
    (lambda: pdf417.encode(b"A" * 358, level=0, columns=1, classic=True), "too_many_rows"),
    (lambda: pdf417.encode(b"A" * 1000, level=8), "level_too_high"),
    (lambda: pdf417.encode_macro(b"A" * 300, level=8, columns=1, rows=90), "shape_too_small"),
    (lambda: pdf417.encode(b""), "empty_data"),
    (lambda: pdf417.encode([(26, b"")]), "empty_data"),
    (lambda: pdf417.encode(b"ABC", rows=2), "invalid_rows"),
    (lambda: pdf417.encode(b"ABC", eci=811800), "invalid_eci"),
    (lambda: pdf417.encode(b"ABC", eci=26, classic=True), "invalid_argument"),
    (lambda: pdf417.encode(b"ABC", level=9), "invalid_level"),
    (lambda: pdf417.encode(b"ABC", columns=31), "invalid_columns"),
    (lambda: pdf417.encode(b"ABC").png(scale=0), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").png(scale=100, row_height=100, quiet_zone=100), "image_too_large"),
    (lambda: pdf417.encode(b"ABC").bmp(bits_per_pixel=2), "invalid_argument"),
    (lambda: pdf417.encode(b"ABC").pdf(xdim=0.0), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").pdf(xdim=11.0), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").eps(dpi=0), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").eps(bar_cmyk=(0, 0, 0, 101)), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").png(rotate=45), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").png(ink_spread=2), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").png(xdim=10.0, dpi=10000), "image_too_large"),
    (lambda: pdf417.encode(b"ABC", micro=True, level=2), "invalid_argument"),
    (lambda: pdf417.encode(b"ABC", micro=True, compact=True), "invalid_argument"),
    (lambda: pdf417.encode(b"ABC", micro=True, columns=3, rows=7), "invalid_micro_size"),
    (lambda: pdf417.encode(b"A" * 40, micro=True, columns=1, rows=11), "shape_too_small"),
    (lambda: pdf417.encode(b"7" * 367, micro=True), "micro_input_too_long"),
])
def test_errors_carry_a_status(call, status):
    with pytest.raises(pdf417.Error) as raised:
        call()
    assert raised.value.status == status
    assert isinstance(raised.value, ValueError)
    assert status in pdf417.STATUS.values()


def test_status_names_and_limits_come_from_the_library():
    assert pdf417.STATUS[0] == "ok" and pdf417.STATUS[1] == "input_too_long"
    assert sorted(pdf417.STATUS) == list(range(len(pdf417.STATUS)))
    assert len(set(pdf417.STATUS.values())) == len(pdf417.STATUS)
    assert (pdf417.MIN_ROWS, pdf417.MAX_ROWS, pdf417.MAX_COLUMNS, pdf417.MAX_LEVEL) == (3, 90, 30, 8)
    # The limits are the ones the encoder enforces.
    pdf417.encode(b"A", rows=pdf417.MAX_ROWS, columns=1)
    with pytest.raises(pdf417.Error):
        pdf417.encode(b"A", rows=pdf417.MAX_ROWS + 1)


def test_bad_colour_is_a_value_error():
    with pytest.raises(ValueError):
        pdf417.encode(b"ABC").png(bar="blue")


def test_threads_encode_alike():
    data = [f"thread data {i} ".encode() * (i + 1) for i in range(8)]
    expected = [pdf417.encode(d).matrix for d in data]
    results = [None] * len(data)

    def work(i):
        for _ in range(20):
            results[i] = pdf417.encode(data[i]).matrix

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(data))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == expected
