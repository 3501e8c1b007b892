// The vector unit the fit computes in. Every unit gives the same Real results
// bit for bit: each lane rounds as the Real operation rounds, and a lane that
// meets a halfway case or the edge of the range is done again the scalar way.
#pragma once

#include <vector>

namespace kurvato {

// kScalar: one Real operation after another. kAvx2: four lanes (AVX2 and FMA).
// kAvx512: eight lanes (AVX-512F).
enum class VectorUnit { kScalar, kAvx2, kAvx512 };

// The units this CPU can run, kScalar first.
std::vector<VectorUnit> AvailableVectorUnits();
bool CanRun(VectorUnit unit);
const char* VectorUnitName(VectorUnit unit);

// The unit a name asks for ("scalar", "avx2", "avx512"); for no name (nullptr),
// an unknown one or a unit this CPU cannot run, the widest it can.
VectorUnit VectorUnitNamed(const char* name);

// The unit the fit takes: VectorUnitNamed of the environment variable
// KURVATO_VECTOR_UNIT, read once, so that a run can show what a CPU without
// the wider units computes.
VectorUnit ChosenVectorUnit();

}  // namespace kurvato
