#include "app/main/TamanhoJanela.h"

#include "app/data/base/ArquivoIni.h"

#include <algorithm>

namespace {
constexpr const char *Secao = "JANELA";
constexpr int Minimo = 400;
} // namespace

GeometriaJanela GeometriaInicial(const ArquivoIni &ini, const QRect &disponivel)
{
    GeometriaJanela g;
    bool lido = false;
    const int largura = ini.LeInteiro(Secao, "LARGURA", LarguraPadraoPrincipal, &lido);
    const bool temLargura = lido;
    const int altura = ini.LeInteiro(Secao, "ALTURA", AlturaPadraoPrincipal, &lido);
    const bool temAltura = lido;
    int l = temLargura && temAltura ? largura : LarguraPadraoPrincipal;
    int a = temLargura && temAltura ? altura : AlturaPadraoPrincipal;
    l = std::clamp(l, std::min(Minimo, disponivel.width()), disponivel.width());
    a = std::clamp(a, std::min(Minimo, disponivel.height()), disponivel.height());
    QRect r(0, 0, l, a);
    const int x = ini.LeInteiro(Secao, "ESQUERDA", 0, &lido);
    const bool temX = lido;
    const int y = ini.LeInteiro(Secao, "TOPO", 0, &lido);
    if (temX && lido)
        r.moveTopLeft(QPoint(x, y));
    else
        r.moveCenter(disponivel.center());
    // Back inside the free area (a screen that got smaller, a window dragged away).
    r.moveLeft(std::clamp(r.left(), disponivel.left(), disponivel.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), disponivel.top(), disponivel.bottom() - r.height() + 1));
    g.Retangulo = r;
    g.Maximizada = ini.LeInteiro(Secao, "MAXIMIZADA", 0) != 0;
    return g;
}

void GravaGeometria(ArquivoIni &ini, const QRect &r, bool maximizada)
{
    ini.EscreveInteiro(Secao, "MAXIMIZADA", maximizada ? 1 : 0);
    if (maximizada)
        return;
    ini.EscreveInteiro(Secao, "LARGURA", r.width());
    ini.EscreveInteiro(Secao, "ALTURA", r.height());
    ini.EscreveInteiro(Secao, "ESQUERDA", r.left());
    ini.EscreveInteiro(Secao, "TOPO", r.top());
}
