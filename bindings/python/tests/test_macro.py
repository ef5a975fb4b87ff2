"""pdf417.encode_macro: a list of symbols that zxing-cpp reads back in order.

zxing-cpp's Python module reads the bytes only; the control block is checked
in the symbols' codewords."""
import random

import numpy
import pytest
import zxingcpp

import pdf417


def read(symbol):
    width, height, grey = symbol.pixels()
    image = numpy.frombuffer(grey, dtype=numpy.uint8).reshape(height, width)
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.PDF417)
    assert result is not None, "zxing-cpp found no symbol"
    return result


def control_block(symbol):
    """The codewords from 928 to the end of the data, without the padding."""
    data = symbol.codewords[:symbol.codewords[0]]
    return data[data.index(928):]


@pytest.mark.parametrize("data, options", [
    (random.Random(1).randbytes(7000), {}),
    (b"0123456789" * 900, {"level": 2, "columns": 6}),
    ("Grüße aus Köln. " * 300, {"compact": True}),
    (b"x", {}),
], ids=["random", "digits", "utf8-text", "one-byte"])
def test_segments_decode_to_the_data(data, options):
    symbols = pdf417.encode_macro(data, file_name="data.bin", checksum=True, **options)
    expected = data.encode("utf-8") if isinstance(data, str) else data
    assert b"".join(read(symbol).bytes for symbol in symbols) == expected
    for index, symbol in enumerate(symbols):
        block = control_block(symbol)
        # 928, the index as "1" and five digits in base 900, then the file ID.
        assert block[1] * 900 + block[2] == 100000 + index
        assert (block[-1] == 922) == (index == len(symbols) - 1)


def test_count_size_and_file_id():
    data = bytes(range(256)) * 10
    assert len(pdf417.encode_macro(data, segments=4)) == 4
    sized = pdf417.encode_macro(data, segment_size=500)
    assert len(sized) == 6
    assert [len(read(s).bytes) for s in sized] == [500] * 5 + [60]
    for symbol in pdf417.encode_macro(data, file_id=[1, 22, 333]):
        assert control_block(symbol)[3:7] == [1, 22, 333, 923]


@pytest.mark.parametrize("arguments, status", [
    ({"file_name": "café"}, "invalid_macro_field"),
    ({"file_id": [900]}, "invalid_macro_field"),
    ({"timestamp": -5}, "invalid_macro_field"),
    ({"segments": 100000}, "too_many_segments"),
    ({"segments": 2, "segment_size": 10}, "invalid_argument"),
])
def test_errors(arguments, status):
    with pytest.raises(pdf417.Error) as error:
        pdf417.encode_macro(b"some data", **arguments)
    assert error.value.status == status


def test_checksum():
    assert pdf417.macro_checksum(b"123456789") == 0x29B1
