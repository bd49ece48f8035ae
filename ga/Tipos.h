// The plain records of the population model: a chromosome, an individual
// and a population, shared by the algorithm and by the record of how a
// generation is made.
#pragma once

#include <array>

// A chromosome: genes 1 to 10 (index 0 unused); gene 1 is the most
// significant bit.
using TCromosoma = std::array<bool, 11>;

struct TIndividuo {
    TCromosoma Cromosoma;
    double Fitness;       // what selection uses: clamped at 0, scaled when scaling is on
    double X;             // the decoded value
    double FitnessBruto;  // the fitness before scaling; written only while scaling is on
};

// Individuals 1 to 100 (index 0 unused); the slot after the last individual
// of an odd population takes the spare child.
using TPoblacion = std::array<TIndividuo, 101>;
