"""pdf417.encode_many: a list of inputs encoded (and drawn) on several threads,
and the calls that run without the GIL."""
import threading
import time

import pytest

import pdf417

ITEMS = [f"label {i}: ".encode() + b"0123456789" * (i % 40) for i in range(64)]


@pytest.mark.parametrize("threads", [1, 2, 7, 100, None])
def test_symbols_in_order_as_encode_makes_them(threads):
    results = pdf417.encode_many(ITEMS, threads=threads, level=4)
    assert [r.matrix for r in results] == [pdf417.encode(i, level=4).matrix for i in ITEMS]


@pytest.mark.parametrize("format, render", [
    ("png", lambda s: s.png(scale=3, row_height=4, quiet_zone=1, bar="#102030")),
    ("svg", lambda s: s.svg(scale=3, row_height=4, quiet_zone=1, bar="#102030")),
    ("bmp", lambda s: s.bmp(scale=3, row_height=4, quiet_zone=1, bar="#102030", bits_per_pixel=8)),
])
def test_files_as_the_symbols_methods_make_them(format, render):
    # The one row_height also aims the encode's aspect, as encode()'s does.
    results = pdf417.encode_many(ITEMS[:16], format=format, scale=3, row_height=4, quiet_zone=1, bar="#102030",
                                 bits_per_pixel=8, compact=True)
    assert results == [render(pdf417.encode(i, compact=True, row_height=4)) for i in ITEMS[:16]]


def test_each_input_form_that_encode_takes():
    items = ["Grüße", bytearray(b"ABC"), memoryview(b"XYZ"), [(3, b"Gr\xfc"), (26, "東京")]]
    assert [r.matrix for r in pdf417.encode_many(items)] == [pdf417.encode(i).matrix for i in items]


def test_a_failing_item_is_its_error_and_the_others_go_on():
    items = [b"ok", b"x" * (pdf417.MAX_DATA_BYTES + 1), b"A" * 1000, b"fine"]
    results = pdf417.encode_many(items, level=8, format="png")
    assert results[0] == pdf417.encode(b"ok", level=8).png()
    assert isinstance(results[1], pdf417.Error) and results[1].status == "input_too_long"
    assert isinstance(results[2], pdf417.Error) and results[2].status == "level_too_high"
    assert str(results[2]) and isinstance(results[2], ValueError)
    assert results[3] == pdf417.encode(b"fine", level=8).png()


def test_a_style_too_large_fails_every_item():
    results = pdf417.encode_many([b"a", b"b"], format="png", scale=100, row_height=100, quiet_zone=100)
    assert [r.status for r in results] == ["image_too_large"] * 2


def test_an_item_that_needed_other_columns_warns_with_its_index():
    with pytest.warns(UserWarning, match="item 1: the columns"):
        results = pdf417.encode_many([b"1", b"9" * 1130], columns=5)
    assert results[1].columns == 6


@pytest.mark.parametrize("call, error, match", [
    (lambda: pdf417.encode_many([b"a", 42]), TypeError, "each item must be bytes"),
    (lambda: pdf417.encode_many([b"a"], format="gif"), ValueError, "format"),
    (lambda: pdf417.encode_many([b"a"], threads=0), ValueError, "threads"),
    (lambda: pdf417.encode_many([b"a"], format="png", row_height=2.5), ValueError, "row_height"),
    (lambda: pdf417.encode_many([b"a"], format="png", bar="blue"), ValueError, "colour"),
    (lambda: pdf417.encode_many(["\ud800"]), UnicodeEncodeError, "each item"),
    (lambda: pdf417.encode_many("ABC"), TypeError, "items is a list"),
    (lambda: pdf417.encode_many(b"ABC"), TypeError, "items is a list"),
])
def test_arguments_refused_before_any_encode(call, error, match):
    with pytest.raises(error, match=match):
        call()


def test_no_items_no_results():
    assert pdf417.encode_many([]) == []
    assert pdf417.encode_many(iter([b"A"]))[0].matrix == pdf417.encode(b"A").matrix


# While a call holds the GIL no other Python thread runs; while the library
# works without it, a counting thread goes on. Ticks stamped well inside the
# calls (their middle half) show which. Calls are repeated so that a loaded
# machine still gives the counter some time on the other processor.
BIG = pdf417.encode(b"A" * 1800)
MEDIUM = pdf417.encode(b"A" * 800)
GIL_CALLS = {
    "png": lambda: MEDIUM.png(scale=20, row_height=10),
    "svg": lambda: BIG.svg(scale=4),
    "bmp": lambda: BIG.bmp(scale=3),
    "pixels": lambda: BIG.pixels(scale=3),
    "encode_macro": lambda: pdf417.encode_macro(b"A" * 20000, level=8),
    "encode_many": lambda: pdf417.encode_many([b"9" * 2700] * 8, threads=1),
}


@pytest.mark.parametrize("name", GIL_CALLS)
def test_the_gil_is_released_while_the_library_works(name):
    call = GIL_CALLS[name]
    call()
    stop = threading.Event()
    ticks = []

    def count():
        while not stop.is_set():
            ticks.append(time.perf_counter())
            time.sleep(0)

    counter = threading.Thread(target=count)
    counter.start()
    spans = []
    try:
        while not ticks:
            time.sleep(0.001)
        begin = time.perf_counter()
        while time.perf_counter() - begin < 0.4:
            start = time.perf_counter()
            call()
            spans.append((start, time.perf_counter()))
    finally:
        stop.set()
        counter.join()
    shortest = min(end - start for start, end in spans)
    if shortest < 0.0003:
        pytest.skip(f"{name} takes {shortest * 1e3:.2f} ms: too short to tell")
    # Held, a tick lands inside only when the system stops the calling thread
    # in the instants between the clock and the call: far fewer than this.
    reached = 0
    for start, end in spans:
        quarter = (end - start) / 4
        reached += any(start + quarter < t < end - quarter for t in ticks)
    calls = len(spans)
    assert reached >= max(3, calls // 10), f"{name}: the other thread ran inside {reached} of {calls} calls"
