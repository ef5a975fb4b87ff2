/* Every status the library reports, once: its number (stable, the C API
 * returns it), its C name (PDF417_ prefixed in pdf417_c.h), its C++ name
 * (pdf417::Status) and its description. The C enum, the C++ enum, the
 * messages, the Python and the JavaScript names are all made from this list.
 * Plain C preprocessor, so that C and C++ read the same text. */
#ifndef PDF417_STATUS_LIST_H
#define PDF417_STATUS_LIST_H

#define PDF417_STATUS_LIST(X)                                                                                      \
    X(0, OK, Ok, "no error")                                                                                       \
    X(1, INPUT_TOO_LONG, InputTooLong, "the data needs more than 928 codewords, more than a symbol holds")          \
    X(2, TOO_MANY_ROWS, TooManyRows, "the data needs more than 90 rows at the columns given")                     \
    X(3, INVALID_LEVEL, InvalidLevel, "the error correction level must be -1 (automatic) or 0 to 8")               \
    X(4, INVALID_COLUMNS, InvalidColumns, "the columns must be 0 (automatic) or 1 to 30")                          \
    X(5, INVALID_STYLE, InvalidStyle,                                                                             \
      "the style is out of range: module width and row height at least 1, quiet zone at least 0, X-dimension "   \
      "up to 10 mm, dpi 1 to 10000, rotation 0, 90, 180 or 270, CMYK 0 to 100, ink spread less than a module")     \
    X(6, IMAGE_TOO_LARGE, ImageTooLarge, "the image would have more pixels than an image may have")                \
    X(7, INVALID_ARGUMENT, InvalidArgument, "an argument is missing, out of range or not available with the others") \
    X(8, OUT_OF_MEMORY, OutOfMemory, "out of memory")                                                              \
    X(9, INVALID_ROWS, InvalidRows, "the rows must be 0 (automatic) or 3 to 90")                                   \
    X(10, INVALID_ASPECT, InvalidAspect, "the aspect ratio must be 0 (about square) or more, the row height above 0") \
    X(11, INVALID_ECI, InvalidEci, "an ECI number must be 0 to 811799")                                             \
    X(12, LEVEL_TOO_HIGH, LevelTooHigh, "the data does not fit at the error correction level given; a lower level fits") \
    X(13, SHAPE_TOO_SMALL, ShapeTooSmall, "the columns and rows given cannot hold the data")                        \
    X(14, TOO_MANY_SEGMENTS, TooManySegments, "the data needs more than 99999 symbols")                             \
    X(15, INVALID_MACRO_FIELD, InvalidMacroField,                                                                  \
      "a file ID codeword is above 899, the time stamp is negative, or a text field has a character other than "   \
      "printable ASCII, tab, line feed and carriage return")                                                       \
    X(16, EMPTY_DATA, EmptyData, "the data is empty; a symbol holds at least one byte")                           \
    X(17, INVALID_MICRO_SIZE, InvalidMicroSize,                                                                   \
      "MicroPDF417 has no symbol of the columns and rows given (1 to 4 columns, rows from its size table)")       \
    X(18, MICRO_INPUT_TOO_LONG, MicroInputTooLong,                                                                \
      "the data needs more than the 126 data codewords of the largest MicroPDF417 symbol (366 digits, 250 text "  \
      "characters or 150 bytes)")

/* One more than the highest status number. */
#define PDF417_STATUS_COUNT 19

#endif
