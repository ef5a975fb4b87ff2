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


def test_defaults_choose_level_and_columns():
    symbol = pdf417.encode(b"ABC")
    assert (symbol.level, symbol.columns, symbol.rows, symbol.width) == (2, 2, 6, 103)


def test_png_svg_and_bmp_bytes():
    symbol = pdf417.encode(b"files")
    png = symbol.png(scale=3, bar="#1F3F7F", space=0xFFFFE0)
    assert png.startswith(b"\x89PNG\r\n\x1a\n")
    assert symbol.svg().startswith(b"<?xml")
    bmp = symbol.bmp(bits_per_pixel=8)
    assert bmp[:2] == b"BM" and int.from_bytes(bmp[2:6], "little") == len(bmp)


@pytest.mark.parametrize("call, status", [
    (lambda: pdf417.encode(b"x" * (pdf417.MAX_DATA_BYTES + 1)), "input_too_long"),
    (lambda: pdf417.encode(b"A" * 358, level=0, columns=1), "too_many_rows"),
    (lambda: pdf417.encode(b"ABC", level=9), "invalid_level"),
    (lambda: pdf417.encode(b"ABC", columns=31), "invalid_columns"),
    (lambda: pdf417.encode(b"ABC").png(scale=0), "invalid_style"),
    (lambda: pdf417.encode(b"ABC").png(scale=100, row_height=100, quiet_zone=100), "image_too_large"),
    (lambda: pdf417.encode(b"ABC").bmp(bits_per_pixel=2), "invalid_argument"),
])
def test_errors_carry_a_status(call, status):
    with pytest.raises(pdf417.Error) as raised:
        call()
    assert raised.value.status == status
    assert isinstance(raised.value, ValueError)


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
