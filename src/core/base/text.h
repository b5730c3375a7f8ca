#pragma once

// Copies at most n characters and always writes a NUL at buffer[n], so the
// buffer must hold n + 1 characters. A null buffer or a negative n does nothing.
void CopyText(char* buffer, const char* text, int n);
