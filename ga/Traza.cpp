/*
 * Explains a recorded generation and keeps a run's generations in compact form. The history packs
 * each trace into a record, with chromosomes as 16-bit words and individual numbers as bytes, and
 * unpacks it on request. A record whose parents equal the previous record's offspring stores only
 * a flag, so records form a chain in which one may need its predecessor to be rebuilt. Adding,
 * dropping and rebuilding must all respect that chain, and the running byte count must follow each
 * change to a record.
 */
#include "ga/Traza.h"

#include <algorithm>
#include <set>

namespace tolvane::ga {

namespace {

// Gene i goes to bit i - 1, so genes 1 and 3 alone give 1 + 4 = 5. This is a storage order, not
// the chromosome's value, in which gene 1 is the most significant. The length must not exceed the
// 10 genes of a chromosome.
std::uint16_t Empaquetar(const TCromosoma& c, std::int32_t length) {
    std::uint16_t bits = 0;
    for (std::int32_t i = 1; i <= length; ++i)
        if (c[i]) bits = static_cast<std::uint16_t>(bits | (1u << (i - 1)));
    return bits;
}

// Needs the length used for packing. Index 0 and genes past the length come out false, which
// matters because Agregar compares whole arrays.
TCromosoma Desempaquetar(std::uint16_t bits, std::int32_t length) {
    TCromosoma c{};
    for (std::int32_t i = 1; i <= length; ++i) c[i] = (bits >> (i - 1)) & 1u;
    return c;
}

// Counts what is allocated rather than what is used, since the history's limit is on memory.
template <class T>
std::size_t Capacidad(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

TCromosoma TTrazaGeneracion::SinMutar(const TPareja& p, int hijo) const {
    // Individuals are numbered from 1 but the vector starts at 0, hence the - 1. With one cut at 4
    // in 10 genes, child 1 gets genes 1 to 4 from Padre1 and 5 to 10 from Padre2.
    const TCromosoma& cabeza = Antes[static_cast<std::size_t>((hijo == 1 ? p.Padre1 : p.Padre2) - 1)].Cromosoma;
    const TCromosoma& cola = Antes[static_cast<std::size_t>((hijo == 1 ? p.Padre2 : p.Padre1) - 1)].Cromosoma;
    TCromosoma c{};
    for (std::int32_t j = 1; j <= LongCromosoma; ++j) c[j] = p.DelOtro(j) ? cola[j] : cabeza[j];
    return c;
}

std::vector<std::int32_t> TTrazaGeneracion::Mutados(const TPareja& p, int hijo) const {
    std::vector<std::int32_t> loci;
    // SinMutar indexes the parents unchecked, so a trace that lacks them must stop here. The empty
    // result then looks the same as a child without mutations.
    if (Antes.size() < static_cast<std::size_t>(std::max(p.Padre1, p.Padre2))) return loci;
    const TCromosoma antes = SinMutar(p, hijo);
    const TCromosoma& despues = hijo == 1 ? p.Hijo1 : p.Hijo2;
    for (std::int32_t j = 1; j <= LongCromosoma; ++j)
        if (antes[j] != despues[j]) loci.push_back(j);
    return loci;
}

// For fitness 1, 2, 1 and total 4 the partial sums 1 and 3 give shares 0.25 and 0.5, and the last
// individual gets the remaining 0.25.
std::vector<double> PartesRuleta(const std::vector<double>& fitness, double total) {
    const std::size_t n = fitness.size();
    std::vector<double> partes(n, 0.0);
    if (n == 0) return partes;
    // The negated test also catches a NaN total, and keeps the divisions below from dividing by
    // zero.
    if (!(total > 0)) {
        // Every target is 0, which the first partial sum already reaches.
        partes[0] = 1;
        return partes;
    }
    // The partial sums as select() forms them, in doubles; a target falls
    // to the first individual whose partial sum reaches it.
    const long double t = total;
    long double previa = 0;  // min(s_{j-1}, total)
    double suma = 0;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        suma = suma + fitness[j];
        // Partial sums can overshoot the total by rounding; capping them gives no share to targets
        // that are never drawn.
        const long double hasta = std::min<long double>(suma, t);
        partes[j] = static_cast<double>(std::max<long double>(hasta - previa, 0) / t);
        previa = std::max(previa, hasta);
    }
    // The last share is what remains, not its own fitness, so that the shares still add up to 1
    // when the sums fall short of the total.
    partes[n - 1] = static_cast<double>((t - previa) / t);
    return partes;
}

TDiversidad Diversidad(const std::vector<TIndividuo>& poblacion, std::int32_t length) {
    TDiversidad d;
    const std::size_t n = poblacion.size();
    // Sized before the early return, so an empty population still gets one zero per locus.
    d.Unos.assign(static_cast<std::size_t>(std::max(length, 0)), 0.0);
    if (n == 0) return d;
    std::set<std::uint16_t> distintos;
    std::vector<std::size_t> unos(d.Unos.size(), 0);
    for (const TIndividuo& ind : poblacion) {
        distintos.insert(Empaquetar(ind.Cromosoma, length));
        for (std::int32_t i = 1; i <= length; ++i)
            if (ind.Cromosoma[i]) ++unos[static_cast<std::size_t>(i - 1)];
    }
    d.Distintos = static_cast<std::int32_t>(distintos.size());
    // Two individuals differ at a locus once for each pair of a 1 and a 0
    // there: the mean distance needs no loop over pairs.
    long double diferencias = 0;
    for (std::size_t i = 0; i < unos.size(); ++i) {
        d.Unos[i] = static_cast<double>(unos[i]) / static_cast<double>(n);
        // With 4 individuals and a single 1 at a locus, 1 * 3 = 3 of the 6 pairs differ there,
        // adding 0.5 to the mean.
        diferencias += static_cast<long double>(unos[i]) * static_cast<long double>(n - unos[i]);
    }
    // A lone individual has no pairs; the distance stays 0 instead of dividing by zero.
    if (n > 1) d.Hamming = static_cast<double>(diferencias / (static_cast<long double>(n) * (n - 1) / 2));
    return d;
}

// ---- History ----

std::size_t THistoria::TRegistro::Bytes() const {
    // A vector added to the record must be added here as well, or the memory limit will not see
    // it.
    return sizeof(TRegistro) + Capacidad(AntesGenes) + Capacidad(AntesX) + Capacidad(AntesFitness) +
           Capacidad(EscaladoAntes) + Capacidad(Objetivos) + Capacidad(Elegidos) + Capacidad(Padres) +
           Capacidad(Sitios) + Capacidad(Sitios2) + Capacidad(Mascaras) + Capacidad(Participantes) +
           Capacidad(Ganadores) + Capacidad(Elites) + Capacidad(ElitesGenes) + Capacidad(Hijos) + Capacidad(DespuesX) +
           Capacidad(DespuesFitness) + Capacidad(DespuesBruto);
}

void THistoria::Vaciar() {
    registros_.clear();
    bytes_ = 0;
}

std::int32_t THistoria::Primera() const { return registros_.empty() ? 0 : registros_.front().Generacion; }
std::int32_t THistoria::Ultima() const { return registros_.empty() ? 0 : registros_.back().Generacion; }

// Rebuilds the offspring from the packed children. In an odd population the children outnumber the
// places (5 individuals, 3 pairs, 6 children), and the loop leaves the spare out.
std::vector<TIndividuo> THistoria::DespuesDe(const TRegistro& r) const {
    std::vector<TIndividuo> despues(static_cast<std::size_t>(r.TamPoblacion));
    for (std::size_t j = 0; j < despues.size(); ++j) {
        despues[j].Cromosoma = Desempaquetar(r.Hijos[j], r.LongCromosoma);
        despues[j].X = r.DespuesX[j];
        despues[j].Fitness = r.DespuesFitness[j];
        despues[j].FitnessBruto = r.Escalado ? r.DespuesBruto[j] : 0;
    }
    // The elites took the places of some children: there the offspring is
    // the elite parent, not the child bred for that place.
    for (std::size_t k = 0; k < r.Elites.size(); ++k)
        despues[static_cast<std::size_t>(r.Elites[k].Lugar - 1)].Cromosoma =
            Desempaquetar(r.ElitesGenes[k], r.LongCromosoma);
    return despues;
}

void THistoria::Agregar(const TTrazaGeneracion& t) {
    TRegistro r{};
    r.Generacion = t.Generacion;
    r.TamPoblacion = t.TamPoblacion;
    r.LongCromosoma = t.LongCromosoma;
    r.Escalado = t.Escalado;
    r.Operadores = t.Operadores;
    r.Codificacion = t.Codificacion;
    r.TotalRuleta = t.TotalRuleta;
    r.CoefA = t.CoefA;
    r.CoefB = t.CoefB;

    // The parents are usually the previous generation's offspring, freshly
    // scored to the same raw values: then nothing of them is stored.
    r.AntesComoPrevio = false;
    if (!registros_.empty()) {
        const TRegistro& p = registros_.back();
        if (p.TamPoblacion == t.TamPoblacion && p.LongCromosoma == t.LongCromosoma) {
            const std::vector<TIndividuo> previo = DespuesDe(p);
            // The comparison is exact, because the flag replaces the data: any difference, even in
            // size, makes the parents be stored in full.
            r.AntesComoPrevio = std::equal(previo.begin(), previo.end(), t.Antes.begin(), t.Antes.end(),
                                           [&](const TIndividuo& a, const TIndividuo& b) {
                                               // The parents carry freshly scored, unscaled
                                               // fitness, so a scaled predecessor must be compared
                                               // by its raw values.
                                               const double bruto = p.Escalado ? a.FitnessBruto : a.Fitness;
                                               return a.Cromosoma == b.Cromosoma && a.X == b.X && bruto == b.Fitness;
                                           });
        }
    }
    if (!r.AntesComoPrevio) {
        for (const TIndividuo& ind : t.Antes) {
            r.AntesGenes.push_back(Empaquetar(ind.Cromosoma, t.LongCromosoma));
            r.AntesX.push_back(ind.X);
            r.AntesFitness.push_back(ind.Fitness);
        }
    }
    if (t.Escalado) r.EscaladoAntes = t.EscaladoAntes;
    for (const TGiro& g : t.Giros) {
        r.Objetivos.push_back(g.Objetivo);
        // Individual numbers reach at most 100, so a byte holds them.
        r.Elegidos.push_back(static_cast<std::uint8_t>(g.Elegido));
    }
    for (const TPareja& p : t.Parejas) {
        r.Padres.push_back(static_cast<std::uint8_t>(p.Padre1));
        r.Padres.push_back(static_cast<std::uint8_t>(p.Padre2));
        r.Sitios.push_back(static_cast<std::uint8_t>(p.Sitio));
        if (t.Operadores.Recombinacion == TRecombinacion::DosPuntos)
            r.Sitios2.push_back(static_cast<std::uint8_t>(p.Sitio2));
        // Obtener looks masks up by pair number, so within a generation either every pair has one
        // or none does.
        if (p.ConMascara) r.Mascaras.push_back(Empaquetar(p.Mascara, t.LongCromosoma));
        r.Hijos.push_back(Empaquetar(p.Hijo1, t.LongCromosoma));
        r.Hijos.push_back(Empaquetar(p.Hijo2, t.LongCromosoma));
    }
    for (const TTorneo& torneo : t.Torneos) {
        // Entrants are stored end to end without their counts; each tournament must therefore have
        // exactly TamTorneo of them.
        for (std::int32_t e : torneo.Participantes) r.Participantes.push_back(static_cast<std::uint8_t>(e));
        r.Ganadores.push_back(static_cast<std::uint8_t>(torneo.Ganador));
    }
    r.Elites = t.Elites;
    // Hijos holds the child bred for that place, so the elite's own chromosome is taken from the
    // new population.
    for (const TElite& e : t.Elites)
        r.ElitesGenes.push_back(
            Empaquetar(t.Despues[static_cast<std::size_t>(e.Lugar - 1)].Cromosoma, t.LongCromosoma));
    for (const TIndividuo& ind : t.Despues) {
        r.DespuesX.push_back(ind.X);
        r.DespuesFitness.push_back(ind.Fitness);
        if (t.Escalado) r.DespuesBruto.push_back(ind.FitnessBruto);
    }
    // Growth by push_back leaves spare capacity, which would be held for the whole run and counted
    // against the limit.
    for (auto* v :
         {&r.AntesX, &r.AntesFitness, &r.EscaladoAntes, &r.Objetivos, &r.DespuesX, &r.DespuesFitness, &r.DespuesBruto})
        v->shrink_to_fit();
    r.AntesGenes.shrink_to_fit();
    r.Elegidos.shrink_to_fit();
    r.Padres.shrink_to_fit();
    r.Sitios.shrink_to_fit();
    r.Hijos.shrink_to_fit();
    r.Participantes.shrink_to_fit();

    // Measured before the move, which would leave the vectors empty. Moving keeps their
    // capacities, so the same amount can be subtracted later.
    bytes_ += r.Bytes();
    registros_.push_back(std::move(r));
    // The newest generation stays even if it alone exceeds the limit, and the element at 1 below
    // is sure to exist.
    while (bytes_ > kLimiteBytes && registros_.size() > 1) {
        // The next oldest may lean on the one dropped for its parents: it
        // gets its own copy of them first.
        TRegistro& siguiente = registros_[1];
        if (siguiente.AntesComoPrevio) {
            const TRegistro& p = registros_.front();
            // Taken off before the copy and added back after it, since the record's size changes
            // in between.
            bytes_ -= siguiente.Bytes();
            for (const TIndividuo& ind : DespuesDe(p)) {
                siguiente.AntesGenes.push_back(Empaquetar(ind.Cromosoma, p.LongCromosoma));
                siguiente.AntesX.push_back(ind.X);
                siguiente.AntesFitness.push_back(p.Escalado ? ind.FitnessBruto : ind.Fitness);
            }
            // With this the oldest record never depends on another, which is what lets Obtener
            // look at i - 1.
            siguiente.AntesComoPrevio = false;
            bytes_ += siguiente.Bytes();
        }
        bytes_ -= registros_.front().Bytes();
        registros_.pop_front();
    }
}

// An index out of range throws std::out_of_range, through at().
TTrazaGeneracion THistoria::Obtener(std::size_t i) const {
    const TRegistro& r = registros_.at(i);
    TTrazaGeneracion t;
    t.Generacion = r.Generacion;
    t.TamPoblacion = r.TamPoblacion;
    t.LongCromosoma = r.LongCromosoma;
    t.Escalado = r.Escalado;
    t.Operadores = r.Operadores;
    t.Codificacion = r.Codificacion;
    t.TotalRuleta = r.TotalRuleta;
    t.CoefA = r.CoefA;
    t.CoefB = r.CoefB;
    if (r.AntesComoPrevio) {
        const TRegistro& p = registros_.at(i - 1);
        t.Antes = DespuesDe(p);
        for (TIndividuo& ind : t.Antes) {
            // Restores the parents as they were scored, then clears the raw field so that both
            // branches return the same shape.
            if (p.Escalado) ind.Fitness = ind.FitnessBruto;
            ind.FitnessBruto = 0;
        }
    } else {
        for (std::size_t j = 0; j < r.AntesGenes.size(); ++j) {
            TIndividuo ind{};
            ind.Cromosoma = Desempaquetar(r.AntesGenes[j], r.LongCromosoma);
            ind.X = r.AntesX[j];
            ind.Fitness = r.AntesFitness[j];
            t.Antes.push_back(ind);
        }
    }
    t.EscaladoAntes = r.EscaladoAntes;
    for (std::size_t k = 0; k < r.Objetivos.size(); ++k) t.Giros.push_back({r.Objetivos[k], r.Elegidos[k]});
    for (std::size_t k = 0; k < r.Sitios.size(); ++k) {
        TPareja p;
        p.Padre1 = r.Padres[2 * k];
        p.Padre2 = r.Padres[2 * k + 1];
        p.Sitio = r.Sitios[k];
        // An empty vector means no second cuts were recorded; otherwise there is one for each
        // pair.
        p.Sitio2 = r.Sitios2.empty() ? 0 : r.Sitios2[k];
        if (!r.Mascaras.empty()) {
            p.ConMascara = true;
            p.Mascara = Desempaquetar(r.Mascaras[k], r.LongCromosoma);
        }
        p.Hijo1 = Desempaquetar(r.Hijos[2 * k], r.LongCromosoma);
        p.Hijo2 = Desempaquetar(r.Hijos[2 * k + 1], r.LongCromosoma);
        t.Parejas.push_back(p);
    }
    // Cuts the flat list back into tournaments: with K = 3, the second one takes entries 3 to 5.
    const std::size_t k = static_cast<std::size_t>(std::max(r.Operadores.TamTorneo, 1));
    for (std::size_t g = 0; g < r.Ganadores.size(); ++g) {
        TTorneo torneo;
        for (std::size_t e = 0; e < k; ++e) torneo.Participantes.push_back(r.Participantes[g * k + e]);
        torneo.Ganador = r.Ganadores[g];
        t.Torneos.push_back(std::move(torneo));
    }
    t.Elites = r.Elites;
    t.Despues = DespuesDe(r);
    return t;
}

}  // namespace tolvane::ga
