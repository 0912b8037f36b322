#pragma once
// The main window's size and place at start: the size the user left it at (settings file,
// section [JANELA]) or, the first time, one that holds a whole 820 × 419 chart window in its
// document area on a 1280 × 800 screen; always inside the screen's free area.

#include <QRect>

class ArquivoIni;

struct GeometriaJanela {
    QRect Retangulo;
    bool Maximizada = false;
};

constexpr int LarguraPadraoPrincipal = 1040;
constexpr int AlturaPadraoPrincipal = 680;

// `disponivel`: the screen's free area.
GeometriaJanela GeometriaInicial(const ArquivoIni &ini, const QRect &disponivel);
void GravaGeometria(ArquivoIni &ini, const QRect &retangulo, bool maximizada);
