/*
 * Swaps the application's Qt translator for the one of the chosen language, keeping track of the
 * installed one between calls.
 */
#include "app/data/ui/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QPointer>

namespace {

QString NomeLocale(int idioma)
{
    switch (idioma) {
    case 0:
        return QStringLiteral("pt_BR");
    case 2:
        return QStringLiteral("hu");
    case 3:
        return QStringLiteral("fr");
    case 4:
        return QStringLiteral("es");
    default:
        return QStringLiteral("en");
    }
}

} // namespace

bool CarregaTraducoesQt(int idioma)
{
    // Owned by the application object, so it goes with it.
    static QPointer<QTranslator> atual;
    // The QPointer turns null if the application has already deleted the translator, which
    // prevents a second delete. The old translator goes before the new one loads, so a failed load
    // leaves none installed.
    if (atual) {
        QCoreApplication::removeTranslator(atual);
        delete atual;
    }
    auto *tradutor = new QTranslator(QCoreApplication::instance());
    if (!tradutor->load(QStringLiteral("qtbase_") + NomeLocale(idioma),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tradutor;
        return false;
    }
    QCoreApplication::installTranslator(tradutor);
    atual = tradutor;
    return true;
}
