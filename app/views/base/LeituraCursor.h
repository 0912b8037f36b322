#pragma once
// Which reading the cross cursor's read-out shows for a time under the pointer.

#include "app/data/Coleta.h"

struct LeituraCursor {
    bool Valida = false; // false: the read-out is empty (past the last reading, or in a gap)
    size_t Indice = 0;   // the reading whose values are shown
    int Numero = 0;      // the reading number shown
    double Instante = 0; // the date-time shown
};

// `t`: the time under the pointer; `bordaDireita`: the pointer is at the plot's right edge or
// beyond, which shows the last reading, numbered as the count, at its own instant.
// Otherwise the reading before the first one later than t (reading 0 left of the first),
// numbered by that later reading's index; empty in a gap unless the pointer is within one
// interval after the reading.
LeituraCursor LeituraSobCursor(const ListaLeituras &leituras, double intervaloSegundos, double t,
                               bool bordaDireita);
