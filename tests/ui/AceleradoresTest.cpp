// The main window's menus in each interface language: within a menu (and along the menu bar)
// no two items share an access letter, and every command has one. The port menu names devices
// and is left out; so is the window menu's list of open documents, numbered by Qt. And the
// status bar's tips, which go when the menu or the button that showed them goes.
#include "tests/ui/Ambiente.h"

#include "app/main/UProtot.h"
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include <map>
#include <string>

namespace {

// The letter after a single '&' ("&&" is a literal ampersand), in lower case; 0 without one.
QChar Acelerador(const QString &texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('&'))
            continue;
        if (texto[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return texto[i + 1].toLower();
    }
    return QChar();
}

// Every clash or missing letter among `acoes`, as lines to report.
std::vector<std::string> Confere(const QString &menu, const QList<QAction *> &acoes)
{
    std::vector<std::string> faltas;
    std::map<QChar, QString> vistos;
    for (const QAction *acao : acoes) {
        if (acao->isSeparator() || !acao->isVisible() || acao->text().isEmpty())
            continue;
        const QChar letra = Acelerador(acao->text());
        const std::string onde = menu.toStdString() + ": \"" + acao->text().toStdString() + "\"";
        if (letra.isNull()) {
            faltas.push_back(onde + " has no access letter");
            continue;
        }
        const auto [it, novo] = vistos.emplace(letra, acao->text());
        if (!novo)
            faltas.push_back(onde + " shares its letter with \"" + it->second.toStdString() + "\"");
    }
    return faltas;
}

void Percorre(const QMenu *menu, std::vector<std::string> &faltas)
{
    if (menu->objectName() == QLatin1String("ItemPorta"))
        return;
    QList<QAction *> acoes;
    for (QAction *acao : menu->actions())
        if (!acao->objectName().isEmpty() || acao->menu()) // the window list's entries have none
            acoes << acao;
    for (const std::string &f : Confere(menu->title(), acoes))
        faltas.push_back(f);
    for (const QAction *acao : acoes)
        if (const QMenu *sub = acao->menu())
            Percorre(sub, faltas);
}

class Accelerators : public TesteJanelas, public testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        Textos::RestauraPortugues();
        TesteJanelas::TearDown();
    }
};

TEST_P(Accelerators, OneLetterPerItemInEveryMenu)
{
    const int idioma = GetParam();
    if (idioma > 0)
        ASSERT_EQ(AplicaIdioma(idioma, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so")).situacao,
                  ResultadoIdioma::Traduzido);
    TFormPrinc principal;
    std::vector<std::string> faltas = Confere(QStringLiteral("menu bar"), principal.menuBar()->actions());
    int menus = 0;
    for (const QAction *acao : principal.menuBar()->actions())
        if (const QMenu *menu = acao->menu()) {
            ++menus;
            Percorre(menu, faltas);
        }
    EXPECT_GE(menus, 7);
    for (const std::string &f : faltas)
        ADD_FAILURE() << "language " << idioma << ": " << f;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Accelerators, testing::Range(0, 5));

class StatusTips : public TesteJanelas {};

TEST_F(StatusTips, GoWhenTheMenuOpensOrClosesAndWhenAButtonIsLeftOrPressed)
{
    TFormPrinc principal;
    principal.show();
    ProcessaPendentes();
    auto *abrir = principal.findChild<QToolButton *>(QStringLiteral("SpeedButtonAbrir"));
    auto *arquivo = principal.menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    ASSERT_TRUE(abrir && arquivo);
    QStatusBar *barra = principal.statusBar();
    const QString dica = Texto(T2::AbrirArquivo); // "Abrir arquivo"
    auto mostra = [&] {
        // What the pointer entering the button sends.
        QStatusTipEvent entra(abrir->statusTip());
        QCoreApplication::sendEvent(abrir, &entra);
        ASSERT_EQ(barra->currentMessage(), dica);
    };

    mostra();
    arquivo->popup(principal.mapToGlobal(QPoint(10, 10)));
    ProcessaPendentes();
    EXPECT_TRUE(barra->currentMessage().isEmpty()) << "menu opened";
    QStatusTipEvent dicaDoMenu(dica); // what a menu item with a tip sends to the window
    QCoreApplication::sendEvent(&principal, &dicaDoMenu);
    ASSERT_EQ(barra->currentMessage(), dica);
    arquivo->hide();
    ProcessaPendentes();
    EXPECT_TRUE(barra->currentMessage().isEmpty()) << "menu closed";

    mostra();
    QTest::mousePress(abrir, Qt::LeftButton);
    EXPECT_TRUE(barra->currentMessage().isEmpty()) << "button pressed";
    abrir->setDown(false); // no release: the command would open its dialog
    mostra();
    QEvent sai(QEvent::Leave);
    QCoreApplication::sendEvent(abrir, &sai);
    EXPECT_TRUE(barra->currentMessage().isEmpty()) << "pointer left";
    QCoreApplication::processEvents();
}

} // namespace
