// The DLL's entry point: it prepares and releases nothing, so a bitmap still
// kept at unload is left to the system.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
