// The library's limits the package checks before it copies anything into
// the module. The values are those of include/pdf417/limits.hpp; a test
// (test/limits.test.js) reads that header and compares.

// The most data bytes a symbol holds (2710 digits in numeric compaction).
export const MAX_DATA_BYTES = 2710;
