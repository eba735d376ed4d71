#pragma once
// The processor's vector registers between this program and the libraries it calls.
//
// Code built for AVX or AVX-512 (parts of the window toolkit and the libraries it loads)
// may return with the upper halves of the vector registers still in use. Until they are
// cleared, every 128-bit SSE instruction of this program, which is built for the plain
// x86-64 instruction set, waits on them: the merge of an index build ran five times
// slower once the toolkit had started. Clearing them (VZEROUPPER) takes a few cycles.
// Long loops call CleanVectorRegisters before they start and after any call into other
// libraries inside them; a new thread starts with the registers of the thread that made
// it, so work handed to helpers cleans them there too.

namespace vrk1::platform {

// Clears the upper halves of the vector registers where the processor has them;
// nothing elsewhere.
void CleanVectorRegisters();

// Whether the upper halves of the 256-bit registers are in use now; nothing when the
// processor cannot say (tests only).
enum class UpperHalves { Clean, InUse, Unknown };
UpperHalves VectorUpperHalves();

}  // namespace vrk1::platform
