// Why a run file was refused, worded for a person: the program's own texts
// (Spanish), each handed to a translator first, so that every front says
// it in its language from one set of texts.  The window hands them to its
// catalogue; the browser's core keeps them Spanish, and its page
// translates the whole message through the same catalogue.  The reader's
// own wording (TErrorArchivo::Motivo) stays English, for tolvane-ga.
//
// Without Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ga/Archivo.h"

namespace tolvane::ga {

// The system's reason for an error number, in the front's language.
using TTextoDelSistema = std::function<std::string(int numero)>;

std::string RazonDelArchivo(const TErrorArchivo& error, const TTraducir& traducir, const TTextoDelSistema& sistema);

// A key's value refused by a front against the population in force (the
// tournament's size, the elitism), as the reader refuses a value.
TErrorArchivo RechazoDeValor(const char* clave, TEsperado esperado, std::uint64_t mayor, const std::string& leido);

}  // namespace tolvane::ga
