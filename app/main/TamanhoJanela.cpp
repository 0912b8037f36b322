/*
 * Turns the saved window geometry into a rectangle that fits the given screen area, and writes it
 * back. GeometriaInicial settles the size first and the place second, because both the centring
 * and the final clamps depend on the size.
 */
#include "app/main/TamanhoJanela.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"

#include <algorithm>

namespace {
constexpr int Minimo = 400;
} // namespace

GeometriaJanela GeometriaInicial(const ArquivoIni &ini, const QRect &disponivel)
{
    GeometriaJanela g;
    bool lido = false;
    const int largura = cfg::LeInteiro(ini, cfg::JanelaLargura, LarguraPadraoPrincipal, &lido);
    const bool temLargura = lido;
    const int altura = cfg::LeInteiro(ini, cfg::JanelaAltura, AlturaPadraoPrincipal, &lido);
    const bool temAltura = lido;
    // A saved width without a height, or the reverse, is dropped: the pair counts whole or not at
    // all.
    int l = temLargura && temAltura ? largura : LarguraPadraoPrincipal;
    int a = temLargura && temAltura ? altura : AlturaPadraoPrincipal;
    // The inner min keeps the lower bound from passing the upper one on a screen under 400, which
    // std::clamp does not allow.
    l = std::clamp(l, std::min(Minimo, disponivel.width()), disponivel.width());
    a = std::clamp(a, std::min(Minimo, disponivel.height()), disponivel.height());
    QRect r(0, 0, l, a);
    const int x = cfg::LeInteiro(ini, cfg::JanelaEsquerda, 0, &lido);
    const bool temX = lido;
    const int y = cfg::LeInteiro(ini, cfg::JanelaTopo, 0, &lido);
    if (temX && lido)
        r.moveTopLeft(QPoint(x, y));
    else
        r.moveCenter(disponivel.center());
    // Back inside the free area (a screen that got smaller, a window dragged away).
    r.moveLeft(std::clamp(r.left(), disponivel.left(), disponivel.right() - r.width() + 1));
    // QRect::bottom() is top + height - 1, hence the + 1: an 800-high area at 0 and a 680-high
    // window give 799 - 680 + 1 = 120 as the lowest top.
    r.moveTop(std::clamp(r.top(), disponivel.top(), disponivel.bottom() - r.height() + 1));
    g.Retangulo = r;
    g.Maximizada = cfg::LeInteiro(ini, cfg::JanelaMaximizada, 0) != 0;
    return g;
}

void GravaGeometria(ArquivoIni &ini, const QRect &r, bool maximizada)
{
    // When maximised, the flag alone is written, so the last normal size and place stay in the
    // settings.
    cfg::EscreveInteiro(ini, cfg::JanelaMaximizada, maximizada ? 1 : 0);
    if (maximizada)
        return;
    cfg::EscreveInteiro(ini, cfg::JanelaLargura, r.width());
    cfg::EscreveInteiro(ini, cfg::JanelaAltura, r.height());
    cfg::EscreveInteiro(ini, cfg::JanelaEsquerda, r.left());
    cfg::EscreveInteiro(ini, cfg::JanelaTopo, r.top());
}
