"""Types of the extension module pdf417 (bindings/python/pdf417_module.cpp).

Keep in step with the module: the package stage checks every name, keyword
and status here against the built module.
"""
from array import array
from typing import Any, Final, Iterable, Literal, Sequence, Union

from typing_extensions import TypeAlias

__version__: Final[str]

# Bytes and other bytes-like objects (bytearray, memoryview, array.array) are
# encoded as they are, a str as its UTF-8 bytes.
_Data: TypeAlias = Union[bytes, bytearray, memoryview, array[Any], str]
# 0xRRGGBB, or "RRGGBB" / "#RRGGBB".
_Colour: TypeAlias = Union[int, str]
# The values of STATUS, and of Error.status.
_StatusName: TypeAlias = Literal[
    "ok",
    "input_too_long",
    "too_many_rows",
    "invalid_level",
    "invalid_columns",
    "invalid_style",
    "image_too_large",
    "invalid_argument",
    "out_of_memory",
    "invalid_rows",
    "invalid_aspect",
    "invalid_eci",
    "level_too_high",
    "shape_too_small",
    "too_many_segments",
    "invalid_macro_field",
    "empty_data",
    "invalid_micro_size",
    "micro_input_too_long",
]

MAX_DATA_BYTES: Final[int]
MAX_CODEWORDS: Final[int]
MIN_ROWS: Final[int]
MAX_ROWS: Final[int]
MIN_COLUMNS: Final[int]
MAX_COLUMNS: Final[int]
MIN_LEVEL: Final[int]
MAX_LEVEL: Final[int]
MAX_ECI: Final[int]
MAX_MACRO_SEGMENTS: Final[int]
# Each status number to its name (one of _StatusName's).
STATUS: Final[dict[int, str]]

class Error(ValueError):
    """Every failure of the module; `status` names the cause."""

    status: _StatusName

class Symbol:
    """A built PDF417 or MicroPDF417 symbol (made by encode and encode_macro only)."""

    @property
    def layout(self) -> Literal["pdf417", "micro"]: ...
    @property
    def micro(self) -> bool: ...
    @property
    def width(self) -> int: ...
    @property
    def rows(self) -> int: ...
    @property
    def columns(self) -> int: ...
    @property
    def level(self) -> int: ...
    @property
    def compact(self) -> bool: ...
    @property
    def codewords(self) -> list[int]: ...
    @property
    def data_codewords(self) -> int: ...
    @property
    def matrix(self) -> list[str]: ...
    def row(self, index: int) -> str: ...
    def png(
        self,
        *,
        scale: int = 2,
        row_height: int | None = None,
        quiet_zone: int = 2,
        bar: _Colour = 0,
        space: _Colour = 0xFFFFFF,
        background: _Colour | None = None,
        xdim: float | None = None,
        dpi: int = 300,
        bar_cmyk: tuple[float, float, float, float] | None = None,
        space_cmyk: tuple[float, float, float, float] | None = None,
        ink_spread: float = 0.0,
        rotate: int = 0,
    ) -> bytes: ...
    def svg(
        self,
        *,
        scale: int = 2,
        row_height: int | None = None,
        quiet_zone: int = 2,
        bar: _Colour = 0,
        space: _Colour = 0xFFFFFF,
        background: _Colour | None = None,
        xdim: float | None = None,
        dpi: int = 300,
        bar_cmyk: tuple[float, float, float, float] | None = None,
        space_cmyk: tuple[float, float, float, float] | None = None,
        ink_spread: float = 0.0,
        rotate: int = 0,
    ) -> bytes: ...
    def bmp(
        self,
        *,
        bits_per_pixel: int = 24,
        scale: int = 2,
        row_height: int | None = None,
        quiet_zone: int = 2,
        bar: _Colour = 0,
        space: _Colour = 0xFFFFFF,
        background: _Colour | None = None,
        xdim: float | None = None,
        dpi: int = 300,
        bar_cmyk: tuple[float, float, float, float] | None = None,
        space_cmyk: tuple[float, float, float, float] | None = None,
        ink_spread: float = 0.0,
        rotate: int = 0,
    ) -> bytes: ...
    def pdf(
        self,
        *,
        scale: int = 2,
        row_height: int | None = None,
        quiet_zone: int = 2,
        bar: _Colour = 0,
        space: _Colour = 0xFFFFFF,
        background: _Colour | None = None,
        xdim: float | None = None,
        dpi: int = 300,
        bar_cmyk: tuple[float, float, float, float] | None = None,
        space_cmyk: tuple[float, float, float, float] | None = None,
        ink_spread: float = 0.0,
        rotate: int = 0,
    ) -> bytes: ...
    def eps(
        self,
        *,
        scale: int = 2,
        row_height: int | None = None,
        quiet_zone: int = 2,
        bar: _Colour = 0,
        space: _Colour = 0xFFFFFF,
        background: _Colour | None = None,
        xdim: float | None = None,
        dpi: int = 300,
        bar_cmyk: tuple[float, float, float, float] | None = None,
        space_cmyk: tuple[float, float, float, float] | None = None,
        ink_spread: float = 0.0,
        rotate: int = 0,
    ) -> bytes: ...
    def pixels(
        self, *, scale: int = 2, row_height: int | None = None, quiet_zone: int = 2
    ) -> tuple[int, int, bytes]:
        """(width, height, 8-bit grey pixels), row 0 first; rows 3 modules tall, MicroPDF417's 2, by default."""

def encode(
    data: _Data | Sequence[tuple[int, _Data]],
    *,
    level: int | None = None,
    columns: int | None = None,
    rows: int | None = None,
    aspect: float = 0.0,
    row_height: float = 3.0,
    compact: bool = False,
    eci: int | None = None,
    reader_init: bool = False,
    classic: bool = False,
    micro: bool = False,
) -> Symbol:
    """One symbol; a list of (eci, data) pairs makes one segment each."""

def encode_many(
    items: Iterable[_Data | Sequence[tuple[int, _Data]]],
    *,
    format: Literal["png", "svg", "bmp"] | None = None,
    threads: int | None = None,
    level: int | None = None,
    columns: int | None = None,
    rows: int | None = None,
    aspect: float = 0.0,
    row_height: float = 3.0,
    compact: bool = False,
    eci: int | None = None,
    reader_init: bool = False,
    classic: bool = False,
    scale: int = 2,
    quiet_zone: int = 2,
    bar: _Colour = 0,
    space: _Colour = 0xFFFFFF,
    background: _Colour | None = None,
    bits_per_pixel: int = 24,
) -> list[Symbol | bytes | Error]:
    """Every item encoded (format None: Symbols) or drawn (file bytes), in
    order, on several threads; a failed item's entry is its Error."""

def encode_macro(
    data: _Data,
    *,
    level: int | None = None,
    columns: int | None = None,
    rows: int | None = None,
    aspect: float = 0.0,
    row_height: float = 3.0,
    compact: bool = False,
    file_id: Sequence[int] | None = None,
    file_name: str | None = None,
    segment_count: bool = True,
    timestamp: int | None = None,
    sender: str | None = None,
    addressee: str | None = None,
    file_size: bool = False,
    checksum: bool = False,
    segments: int | None = None,
    segment_size: int | None = None,
) -> list[Symbol]:
    """Macro PDF417: the data cut into symbols, one segment each."""

def macro_checksum(data: _Data) -> int: ...
