#pragma once
// What a test of one main-window controller needs without the main window: the application, a
// settings file of its own, every message box answered, a parent window and a logger session.
// A test makes its controller after SetUp and lets it go before TearDown (it must go before the
// session it was given).

#include "app/data/ui/Mensagem.h"
#include "app/sessao/SessaoRegistrador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class BancadaControlador : public testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char nome[] = "teste_controlador";
        static char *argv[] = {nome, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        ASSERT_TRUE(pasta.isValid());
        qputenv("MIRELO_II_INI", pasta.filePath("MIRELO_II.INI").toLocal8Bit());
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        janela = std::make_unique<QWidget>();
        sessao = std::make_unique<SessaoRegistrador>();
    }
    void TearDown() override
    {
        sessao.reset();
        janela.reset();
        qputenv("MIRELO_II_INI", iniAntes);
        InterceptaMensagens::Limpa();
    }

    QTemporaryDir pasta;
    QByteArray iniAntes = qgetenv("MIRELO_II_INI");
    std::unique_ptr<QWidget> janela;
    std::unique_ptr<SessaoRegistrador> sessao;
};
