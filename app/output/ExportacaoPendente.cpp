// Formats whose writers are still to come fail with a clear reason.
#include "Escritores.h"

// Defines one function per listed name, each with the writers' common signature; it ignores its
// content and throws FalhaEscrita, so a caller gets an exception and never an empty result.
#define PENDENTE(nome)                                                                                       \
    std::string nome(const ConteudoExportacao &)                                                             \
    {                                                                                                        \
        throw FalhaEscrita("format not available yet");                                                      \
    }
PENDENTE(EscreveTexto)
PENDENTE(EscreveCsv)
PENDENTE(EscreveXls)
PENDENTE(EscreveXlsx)
PENDENTE(EscrevePdf)
PENDENTE(EscreveRtf)
PENDENTE(EscreveHtml)
PENDENTE(EscreveDbf)
PENDENTE(EscreveXml)
