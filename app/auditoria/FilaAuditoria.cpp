#include "app/auditoria/FilaAuditoria.h"

#include "app/auditoria/DiarioAuditoria.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct Pedido {
    RegistroAuditoria registro;
    QString endereco;
    bool diario = false; // the journal's own records, no record of its own
};

class Fila {
public:
    ~Fila() { Encerra(); }

    void Inicia()
    {
        const std::lock_guard trava(mutex_);
        if (thread_.joinable())
            return;
        parar_ = false;
        foraDeAlcance_ = false;
        pedidos_.push_back({{}, {}, true});
        thread_ = std::thread([this] { Trabalha(); });
    }

    void Encerra()
    {
        {
            const std::lock_guard trava(mutex_);
            if (!thread_.joinable())
                return;
            parar_ = true;
        }
        cv_.notify_all();
        thread_.join();
        thread_ = {};
    }

    bool Enfileira(const RegistroAuditoria &r)
    {
        {
            const std::lock_guard trava(mutex_);
            if (!thread_.joinable() || parar_)
                return false;
            pedidos_.push_back({r, EnderecoConfigurado()});
        }
        cv_.notify_all();
        return true;
    }

    void Aguarda()
    {
        std::unique_lock trava(mutex_);
        feito_.wait(trava, [this] { return pedidos_.empty() && !ocupado_; });
    }

private:
    void Trabalha()
    {
        std::unique_lock trava(mutex_);
        for (;;) {
            const auto algo = [this] { return parar_ || !pedidos_.empty(); };
            // While records wait in the journal the writer tries again now and then by itself,
            // so they reach the archive soon after it is back even when nothing new is recorded.
            if (foraDeAlcance_) {
                if (!cv_.wait_for(trava, kPausa, algo))
                    pedidos_.push_back({{}, {}, true});
            } else {
                cv_.wait(trava, algo);
            }
            if (pedidos_.empty())
                break;
            Pedido p = std::move(pedidos_.front());
            pedidos_.pop_front();
            ocupado_ = true;
            // Out of reach at the last try: the next records go straight to the journal (in
            // order behind the ones waiting there) until a pause has passed, so a queue never
            // waits for a server a record at a time.
            const bool direto =
                foraDeAlcance_ && (parar_ || std::chrono::steady_clock::now() - ultimaFalha_ < kPausa);
            bool fora = foraDeAlcance_;
            trava.unlock();
            if (p.diario) {
                const ResultadoDiario r = DescarregaDiario();
                fora = r.Pendentes > 0 && DiarioTemPendentes(EnderecoConfigurado());
            } else if (direto) {
                QString erro;
                if (!AnotaNoDiario(p.registro, p.endereco, &erro))
                    DizFalhaAuditoria(erro);
            } else {
                QString erro;
                bool noDiario = false;
                const bool ok = RegistraPreparado(p.registro, p.endereco, &erro, &noDiario);
                if (!ok || noDiario)
                    DizFalhaAuditoria(erro);
                fora = noDiario || !ok;
            }
            trava.lock();
            if (fora && (!direto || p.diario))
                ultimaFalha_ = std::chrono::steady_clock::now();
            foraDeAlcance_ = fora;
            ocupado_ = false;
            if (pedidos_.empty())
                feito_.notify_all();
        }
        feito_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable cv_, feito_;
    std::deque<Pedido> pedidos_;
    std::thread thread_;
    bool parar_ = false, ocupado_ = false, foraDeAlcance_ = false;
    std::chrono::steady_clock::time_point ultimaFalha_{};
    static constexpr std::chrono::seconds kPausa{30};
};

Fila &Unica()
{
    static Fila fila;
    return fila;
}

} // namespace

void IniciaAuditoriaEmFundo()
{
    Unica().Inicia();
}

void EncerraAuditoriaEmFundo()
{
    Unica().Encerra();
}

bool EnfileiraAuditoria(const RegistroAuditoria &registro)
{
    return Unica().Enfileira(registro);
}

void AguardaAuditoriaEmFundo()
{
    Unica().Aguarda();
}
