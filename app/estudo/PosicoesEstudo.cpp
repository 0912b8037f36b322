/*
 * Reads a text file of logger positions into a study's acquisitions. Each line passes alone
 * through splitting, matching to an acquisition by name and parsing, and is stored only if every
 * step succeeds. A rejected line leaves a sentence in avisos and the loop goes on, so one bad line
 * does not cost the others.
 */
#include "app/estudo/PosicoesEstudo.h"

#include "app/textos/Textos.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// A blank cell is valid and clears the coordinate. False means text that is not a finite number,
// and destino is then left untouched.
bool LeMetros(QString texto, bool virgulaDecimal, std::optional<double> &destino)
{
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        destino.reset();
        return true;
    }
    if (virgulaDecimal)
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    destino = v;
    return true;
}

} // namespace

bool AplicaPosicoes(const QString &caminho, Estudo &estudo, QStringList &avisos)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        avisos << Texto(T34::ArquivoNaoAbre).arg(caminho, f.errorString());
        return false;
    }
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const QString arquivo = QFileInfo(caminho).fileName();
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        QString linha = linhas[n].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // Chosen line by line: one semicolon makes it the separator and frees the comma for
        // decimals, so "a;b;1,25;2" gives x = 1.25.
        const bool pontoVirgula = linha.contains(QLatin1Char(';'));
        QStringList celulas = linha.split(pontoVirgula ? QLatin1Char(';') : QLatin1Char(','));
        for (QString &c : celulas) {
            c = c.trimmed();
            if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
                c = c.mid(1, c.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        const QString quem = celulas.value(0);
        if (quem.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            continue; // the header
        AquisicaoEstudo *alvo = nullptr;
        // There is no break, so when several acquisitions match, the last one gets the line.
        for (AquisicaoEstudo &a : estudo.Aquisicoes) {
            const QFileInfo fi(a.Caminho);
            if (quem == fi.fileName() || quem == fi.completeBaseName()
                || (!a.Posicao.Nome.isEmpty() && quem == a.Posicao.Nome))
                alvo = &a;
        }
        if (!alvo) {
            avisos << Texto(T34::LinhaNenhumaAquisicaoEstudo).arg(arquivo).arg(n + 1).arg(quem);
            continue;
        }
        // Filled apart and assigned whole further down, so a line with a bad value leaves the
        // acquisition's earlier position as it was.
        PosicaoEstudo p;
        p.Nome = celulas.value(1);
        const auto nivel = NivelDaPalavra(celulas.value(4));
        if (!LeMetros(celulas.value(2), pontoVirgula, p.X) || !LeMetros(celulas.value(3), pontoVirgula, p.Y)
            || !nivel) {
            avisos << Texto(T34::LinhaValorInvalidoLinha).arg(arquivo).arg(n + 1).arg(linha);
            continue;
        }
        p.Nivel = *nivel;
        alvo->Posicao = p;
        // The mark is only ever set here; a line without it does not clear an earlier one.
        if (celulas.value(5).compare(QLatin1String("reference"), Qt::CaseInsensitive) == 0)
            alvo->Referencia = true;
    }
    return true;
}
