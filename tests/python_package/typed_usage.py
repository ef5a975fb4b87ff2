"""A program over the whole pdf417 module, written as a typed user would.

mypy --strict must accept it as it is; run, it checks what it gets back.
"""
import pdf417


def check_limits() -> int:
    limits: list[int] = [
        pdf417.MAX_DATA_BYTES, pdf417.MAX_CODEWORDS, pdf417.MIN_ROWS, pdf417.MAX_ROWS, pdf417.MIN_COLUMNS,
        pdf417.MAX_COLUMNS, pdf417.MIN_LEVEL, pdf417.MAX_LEVEL, pdf417.MAX_ECI, pdf417.MAX_MACRO_SEGMENTS,
    ]
    assert all(isinstance(limit, int) for limit in limits)
    names: dict[int, str] = pdf417.STATUS
    assert names[0] == "ok"
    return len(limits)


def check_symbol(symbol: pdf417.Symbol) -> None:
    shape: tuple[int, int, int, int, bool] = (symbol.width, symbol.rows, symbol.columns, symbol.level, symbol.compact)
    assert shape[1] >= pdf417.MIN_ROWS
    codewords: list[int] = symbol.codewords
    assert len(codewords) == symbol.rows * symbol.columns and symbol.data_codewords <= len(codewords)
    first: str = symbol.row(0)
    matrix: list[str] = symbol.matrix
    assert matrix[0] == first and len(first) == symbol.width
    png: bytes = symbol.png(scale=3, row_height=4, quiet_zone=1, bar="#1F3F7F", space=0xFFFFFF, background="EEEEEE")
    svg: bytes = symbol.svg(scale=1, bar=0x000000)
    bmp: bytes = symbol.bmp(bits_per_pixel=8, scale=2, row_height=3, quiet_zone=2, bar=0, space="#FFFFFF",
                            background=None)
    assert png[1:4] == b"PNG" and svg.startswith(b"<") and bmp[:2] == b"BM"
    width, height, grey = symbol.pixels(scale=1, row_height=3, quiet_zone=0)
    assert len(grey) == width * height
    assert "pdf417.Symbol" in repr(symbol)


def main() -> None:
    version: str = pdf417.__version__
    assert version.count(".") == 2
    check_limits()
    check_symbol(pdf417.encode(b"ABC"))
    check_symbol(pdf417.encode("Grüße", level=3, columns=4, rows=None, aspect=2.0, row_height=3.0, compact=True,
                               eci=26, reader_init=True, classic=False))
    check_symbol(pdf417.encode([(3, b"Gr\xfc\xdfe"), (26, "東京")]))
    check_symbol(pdf417.encode(b"ABC", classic=True))
    symbols: list[pdf417.Symbol] = pdf417.encode_macro(
        b"x" * 3000, level=2, columns=None, rows=None, aspect=0.0, row_height=3.0, compact=False, file_id=[1, 2],
        file_name="report.bin", segment_count=True, timestamp=1_700_000_000, sender="A", addressee="B",
        file_size=True, checksum=True, segments=None, segment_size=1000)
    assert len(symbols) == 3
    for symbol in symbols:
        check_symbol(symbol)
    check_symbol(pdf417.encode(bytearray(b"ABC")))
    check_symbol(pdf417.encode(memoryview(b"ABC")))
    many = pdf417.encode_many([b"A", "B", bytearray(b"C"), [(26, "D")], b"x" * 3000], threads=2, level=2)
    for entry in many[:4]:
        assert isinstance(entry, pdf417.Symbol)
        check_symbol(entry)
    failed = many[4]
    assert isinstance(failed, pdf417.Error) and failed.status == "input_too_long"
    files = pdf417.encode_many([b"A"], format="png", scale=3, row_height=4, quiet_zone=1, bar="#1F3F7F",
                               space=0xFFFFFF, background=None, bits_per_pixel=24, compact=True)
    assert isinstance(files[0], bytes) and files[0][1:4] == b"PNG"
    crc: int = pdf417.macro_checksum("123456789")
    assert crc == 0x29B1
    try:
        pdf417.encode(b"x", level=9)
    except pdf417.Error as error:
        assert isinstance(error, ValueError)
        status: str = error.status
        assert status == "invalid_level" and status in pdf417.STATUS.values()
    else:
        raise AssertionError("level 9 was accepted")


if __name__ == "__main__":
    main()
    print("typed_usage: every call worked")
