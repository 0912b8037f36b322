// Group 32: serial ports as the port menu and `mirelo-cli ports` show them, and why one
// cannot be opened. %1 is a port, %2 the system's error name (EACCES...), %3 a group or program.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Gives the kinds and states of serial ports, and the explanations for a port that will not open,
// in five tables of twenty rows that Monta<32> turns into one exported group. Rows 1 to 7 are
// short labels, rows 8 to 18 full sentences, and rows 19 and 20 fragments again. Advice such as
// rows 9, 10 and 13 is kept apart from the error sentences, so either can be shown without the
// other.
constexpr const char *Pt[] = {
    /*  1 */ "Porta serial",
    /*  2 */ "Porta serial USB",
    /*  3 */ "Registrador simulado",
    /*  4 */ "livre",
    /*  5 */ "em uso",
    /*  6 */ "sem permissão",
    /*  7 */ "inacessível",
    /*  8 */ "A porta %1 não pode ser aberta: sem permissão (%2).",
    /*  9 */
    "O dispositivo pertence ao grupo %3. Para ter acesso, execute \"sudo adduser $USER %3\" e entre "
    "novamente na sessão.",
    /* 10 */ "Peça ao administrador do computador acesso a este dispositivo.",
    /* 11 */ "A porta %1 está em uso por outro programa (%2).",
    /* 12 */ "A porta %1 está em uso por %3 (%2).",
    /* 13 */ "Feche o outro programa, ou escolha outra porta, e tente novamente.",
    /* 14 */ "A porta %1 não existe (%2): o cabo foi desconectado ou o nome está errado.",
    /* 15 */ "%1 não é uma porta serial (%2).",
    /* 16 */ "A porta %1 não pode ser aberta (%2).",
    /* 17 */ "Nenhuma porta serial encontrada.",
    /* 18 */ "A lista de portas do sistema não pôde ser lida.",
    /* 19 */ "em uso por %1",
    /* 20 */ "este programa",
};

// The marker's number, not its place in the sentence, decides which value it takes. Row 12 has %3
// before %2: with port ttyS0, error EBUSY and program minicom it reads "The port ttyS0 is in use
// by minicom (EBUSY)." In row 19 the marker %1 stands where the user of the port is named, and row
// 20 fits there: "in use by this program".
constexpr const char *En[] = {
    /*  1 */ "Serial port",
    /*  2 */ "USB serial port",
    /*  3 */ "Simulated logger",
    /*  4 */ "free",
    /*  5 */ "in use",
    /*  6 */ "not permitted",
    /*  7 */ "not accessible",
    /*  8 */ "The port %1 cannot be opened: permission denied (%2).",
    /*  9 */
    "The device belongs to the group %3. To get access, run \"sudo adduser $USER %3\" and log in again.",
    /* 10 */ "Ask the computer's administrator for access to this device.",
    /* 11 */ "The port %1 is in use by another program (%2).",
    /* 12 */ "The port %1 is in use by %3 (%2).",
    /* 13 */ "Close the other program, or choose another port, and try again.",
    /* 14 */ "The port %1 does not exist (%2): the cable was unplugged or the name is wrong.",
    /* 15 */ "%1 is not a serial port (%2).",
    /* 16 */ "The port %1 cannot be opened (%2).",
    /* 17 */ "No serial port found.",
    /* 18 */ "The system's list of ports could not be read.",
    /* 19 */ "in use by %1",
    /* 20 */ "this program",
};

// The article is written "a(z)" because Hungarian chooses between "a" and "az" by the sound that
// follows, and the value of the marker is not known here. Row 19 places the name after a colon, so
// it needs no case ending.
constexpr const char *Hu[] = {
    /*  1 */ "Soros port",
    /*  2 */ "USB soros port",
    /*  3 */ "Szimulált adatgyűjtő",
    /*  4 */ "szabad",
    /*  5 */ "foglalt",
    /*  6 */ "nincs jogosultság",
    /*  7 */ "nem elérhető",
    /*  8 */ "A(z) %1 port nem nyitható meg: nincs jogosultság (%2).",
    /*  9 */
    "Az eszköz a(z) %3 csoporté. A hozzáféréshez futtassa: \"sudo adduser $USER %3\", majd jelentkezzen be "
    "újra.",
    /* 10 */ "Kérjen hozzáférést ehhez az eszközhöz a számítógép rendszergazdájától.",
    /* 11 */ "A(z) %1 portot egy másik program használja (%2).",
    /* 12 */ "A(z) %1 portot a(z) %3 használja (%2).",
    /* 13 */ "Zárja be a másik programot, vagy válasszon másik portot, és próbálja újra.",
    /* 14 */ "A(z) %1 port nem létezik (%2): a kábelt kihúzták, vagy a név hibás.",
    /* 15 */ "A(z) %1 nem soros port (%2).",
    /* 16 */ "A(z) %1 port nem nyitható meg (%2).",
    /* 17 */ "Nem található soros port.",
    /* 18 */ "A rendszer portlistája nem olvasható.",
    /* 19 */ "használja: %1",
    /* 20 */ "ez a program",
};

// Row 9 contains %3 twice, once for the group and once inside the command, and has neither %1 nor
// %2. QString::arg replaces each occurrence of the lowest-numbered marker present, so one value
// fills both places. $USER is plain text for the user's shell to expand. Guillemets surround the
// command here, where the other tables use escaped quotes.
constexpr const char *Fr[] = {
    /*  1 */ "Port série",
    /*  2 */ "Port série USB",
    /*  3 */ "Enregistreur simulé",
    /*  4 */ "libre",
    /*  5 */ "occupé",
    /*  6 */ "non autorisé",
    /*  7 */ "inaccessible",
    /*  8 */ "Le port %1 ne peut pas être ouvert : permission refusée (%2).",
    /*  9 */
    "Le périphérique appartient au groupe %3. Pour y accéder, exécutez « sudo adduser $USER %3 » puis "
    "reconnectez-vous.",
    /* 10 */ "Demandez à l'administrateur de l'ordinateur l'accès à ce périphérique.",
    /* 11 */ "Le port %1 est utilisé par un autre programme (%2).",
    /* 12 */ "Le port %1 est utilisé par %3 (%2).",
    /* 13 */ "Fermez l'autre programme, ou choisissez un autre port, puis réessayez.",
    /* 14 */ "Le port %1 n'existe pas (%2) : le câble a été débranché ou le nom est erroné.",
    /* 15 */ "%1 n'est pas un port série (%2).",
    /* 16 */ "Le port %1 ne peut pas être ouvert (%2).",
    /* 17 */ "Aucun port série trouvé.",
    /* 18 */ "La liste des ports du système n'a pas pu être lue.",
    /* 19 */ "utilisé par %1",
    /* 20 */ "ce programme",
};

// Row 9 is two adjacent literals that the compiler joins, so the space at the end of the first
// piece keeps "a" and "iniciar" apart. A comma between the pieces would make them two rows and
// shift rows 10 to 20 by one.
constexpr const char *Es[] = {
    /*  1 */ "Puerto serie",
    /*  2 */ "Puerto serie USB",
    /*  3 */ "Registrador simulado",
    /*  4 */ "libre",
    /*  5 */ "en uso",
    /*  6 */ "sin permiso",
    /*  7 */ "inaccesible",
    /*  8 */ "El puerto %1 no se puede abrir: permiso denegado (%2).",
    /*  9 */
    "El dispositivo pertenece al grupo %3. Para tener acceso, ejecute \"sudo adduser $USER %3\" y vuelva a "
    "iniciar la sesión.",
    /* 10 */ "Pida al administrador del ordenador acceso a este dispositivo.",
    /* 11 */ "El puerto %1 está en uso por otro programa (%2).",
    /* 12 */ "El puerto %1 está en uso por %3 (%2).",
    /* 13 */ "Cierre el otro programa, o elija otro puerto, e inténtelo de nuevo.",
    /* 14 */ "El puerto %1 no existe (%2): el cable se desconectó o el nombre es erróneo.",
    /* 15 */ "%1 no es un puerto serie (%2).",
    /* 16 */ "El puerto %1 no se puede abrir (%2).",
    /* 17 */ "No se encontró ningún puerto serie.",
    /* 18 */ "No se pudo leer la lista de puertos del sistema.",
    /* 19 */ "en uso por %1",
    /* 20 */ "este programa",
};

} // namespace

// A lost comma between two rows merges them silently into one string, so after an edit count
// twenty rows in each table before they meet here.
extern const Grupo Portas = Monta<32>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
