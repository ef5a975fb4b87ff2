"""What the module takes as data and style, and how it refuses the rest."""
import array

import pytest

import pdf417

INT_MAX = 2**31 - 1
SYMBOL = pdf417.encode(b"ABC")
RENDERERS = {
    "png": SYMBOL.png,
    "svg": SYMBOL.svg,
    "bmp": SYMBOL.bmp,
    "pixels": lambda **style: SYMBOL.pixels(**style),
}


# Module units times the scale beyond an int of pixels: refused as too large,
# not wrapped around into a small image.
@pytest.mark.parametrize("style", [
    {"scale": 3, "row_height": 1431655766},  # 3 * 1431655766 is 2 past 2^32
    {"scale": INT_MAX},
    {"scale": 2, "quiet_zone": 2**31},
    {"scale": 2**31, "row_height": 1},
    {"scale": 2**40},
    {"row_height": 2**62, "scale": 4},
])
@pytest.mark.parametrize("renderer", RENDERERS)
def test_pixel_products_beyond_an_int_are_too_large(renderer, style):
    with pytest.raises(pdf417.Error) as raised:
        RENDERERS[renderer](**style)
    assert raised.value.status == "image_too_large"


@pytest.mark.parametrize("style", [
    {"scale": -2, "row_height": INT_MAX},
    {"quiet_zone": -(2**40)},
])
def test_negative_products_beyond_an_int_are_invalid(style):
    with pytest.raises(pdf417.Error) as raised:
        SYMBOL.png(**style)
    assert raised.value.status == "invalid_style"


# Every bytes-like object is its bytes.
@pytest.mark.parametrize("make", [
    bytes,
    bytearray,
    memoryview,
    lambda b: array.array("B", b),
    lambda b: memoryview(b + b"\0").toreadonly()[:-1],
    lambda b: memoryview(bytes(x for c in b for x in (c, 0)))[::2],  # strided
])
@pytest.mark.parametrize("call", [
    lambda data: pdf417.encode(data).matrix,
    lambda data: [s.matrix for s in pdf417.encode_macro(data, segments=2)],
    lambda data: pdf417.macro_checksum(data),
    lambda data: pdf417.encode([(3, data)]).matrix,
])
def test_bytes_like_objects_are_their_bytes(make, call):
    data = b"bytes-like \x00\xff data"
    assert call(make(data)) == call(data)


def test_an_array_of_wider_items_is_its_memory():
    data = array.array("H", [0x4142, 0x4344])
    assert pdf417.encode(data).matrix == pdf417.encode(data.tobytes()).matrix


@pytest.mark.parametrize("call", [
    lambda data: pdf417.encode(data),
    lambda data: pdf417.encode_macro(data),
    lambda data: pdf417.macro_checksum(data),
])
@pytest.mark.parametrize("data", [42, 4.5, None, {"a": 1}, object()])
def test_data_of_another_type_is_a_type_error_naming_data(call, data):
    with pytest.raises(TypeError, match=r"data must be bytes.*str.*not " + type(data).__name__):
        call(data)


@pytest.mark.parametrize("segments", [[(3,)], [("3", b"x")], [b"x"], [(3, 42)]])
def test_malformed_segments_are_type_errors_naming_data(segments):
    with pytest.raises(TypeError, match="data"):
        pdf417.encode(segments)


@pytest.mark.parametrize("call", [
    lambda data: pdf417.encode(data),
    lambda data: pdf417.encode([(26, data)]),
    lambda data: pdf417.encode_macro(data),
    lambda data: pdf417.macro_checksum(data),
])
def test_a_lone_surrogate_is_a_unicode_error_naming_data(call):
    with pytest.raises(UnicodeEncodeError, match="data") as raised:
        call("ab\ud800cd")
    assert isinstance(raised.value, ValueError)
    assert (raised.value.start, raised.value.end) == (2, 3)
