#pragma once
// A pause that keeps the program's windows painting and answering meanwhile.

namespace kertu
{

void waitPainting(int milliseconds);

} // namespace kertu
