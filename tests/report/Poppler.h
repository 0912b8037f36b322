#pragma once
// PDF files read back by poppler's command-line tools.
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <string>

namespace teste {

inline std::string Comando(const std::string &linha)
{
    std::string saida;
    if (FILE *f = ::popen((linha + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            saida.append(buf, n);
        ::pclose(f);
    }
    return saida;
}

inline int PaginasPdf(const std::string &pdf)
{
    const QString info = QString::fromStdString(Comando("pdfinfo '" + pdf + "'"));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page (pdftotext ends every page with a form feed).
inline QStringList FolhasPdf(const std::string &pdf)
{
    return QString::fromStdString(Comando("pdftotext -layout '" + pdf + "' -"))
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

} // namespace teste
