#pragma once
// Model codes of the loggers and the families that group them (one configuration dialog and
// one profile per family). Only the profiles in this folder branch on these numbers; the
// shared code asks the profile of a model (Perfil.h).

#include <cstdint>

// Model codes.
enum : uint8_t {
    ModeloTeskoT = 0,
    ModeloDorvane = 1,
    ModeloZaror = 2,
    ModeloTeskoRHT = 3,
    ModeloMarloDA = 4,
    ModeloMarloAA = 5,
    ModeloMarloRHT = 6,
    ModeloBrisel = 7,
    ModeloMarloRHTLCD = 16,
    ModeloIndefinido = 17,
};

// The eight families, by the dialog that serves them.
enum class Familia { MarloAA, MarloRHT, MarloRHT_LCD, TeskoRH, Tesko, Brisel, Pulso, Pulso2Canais };
