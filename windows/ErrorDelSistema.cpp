/*
 * Turns an error number into a sentence in the program's language. A constant table pairs each
 * known number with a Spanish source text, and the lookup walks it from the top, translating the
 * text it finds at the moment of the call. A number not in the table gets a general text that
 * carries it.
 */
#include "windows/ErrorDelSistema.h"

#include <QCoreApplication>
#include <cerrno>
#include <iterator>

namespace {

// What reading and writing files can meet.
struct TTexto {
    int numero;
    // Untranslated source text, which doubles as the catalogue key: changing its wording loses the
    // translation until the catalogue follows.
    const char* texto;
};
// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged, so the table
// needs no application object or loaded catalogue when it is initialised. Its context must match
// the one used in the lookup.
const TTexto kTextos[] = {
    {EPERM, QT_TRANSLATE_NOOP("Sistema", "Operación no permitida")},
    {ENOENT, QT_TRANSLATE_NOOP("Sistema", "No existe el archivo o el directorio")},
    {EINTR, QT_TRANSLATE_NOOP("Sistema", "Llamada al sistema interrumpida")},
    {EIO, QT_TRANSLATE_NOOP("Sistema", "Error de entrada/salida")},
    {ENXIO, QT_TRANSLATE_NOOP("Sistema", "No existe el dispositivo o la dirección")},
    {EAGAIN, QT_TRANSLATE_NOOP("Sistema", "Recurso no disponible temporalmente")},
    {ENOMEM, QT_TRANSLATE_NOOP("Sistema", "No se puede asignar memoria")},
    {EACCES, QT_TRANSLATE_NOOP("Sistema", "Permiso denegado")},
    {EBUSY, QT_TRANSLATE_NOOP("Sistema", "Dispositivo o recurso ocupado")},
    {EEXIST, QT_TRANSLATE_NOOP("Sistema", "El archivo ya existe")},
    {ENODEV, QT_TRANSLATE_NOOP("Sistema", "No existe el dispositivo")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Sistema", "No es un directorio")},
    {EISDIR, QT_TRANSLATE_NOOP("Sistema", "Es un directorio")},
    {EINVAL, QT_TRANSLATE_NOOP("Sistema", "Argumento inválido")},
    {ENFILE, QT_TRANSLATE_NOOP("Sistema", "Demasiados archivos abiertos en el sistema")},
    {EMFILE, QT_TRANSLATE_NOOP("Sistema", "Demasiados archivos abiertos")},
    {ETXTBSY, QT_TRANSLATE_NOOP("Sistema", "Archivo de texto ocupado")},
    {EFBIG, QT_TRANSLATE_NOOP("Sistema", "Archivo demasiado grande")},
    {ENOSPC, QT_TRANSLATE_NOOP("Sistema", "No queda espacio en el dispositivo")},
    {EROFS, QT_TRANSLATE_NOOP("Sistema", "Sistema de archivos de solo lectura")},
    {EPIPE, QT_TRANSLATE_NOOP("Sistema", "Tubería rota")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Sistema", "Nombre de archivo demasiado largo")},
    {ELOOP, QT_TRANSLATE_NOOP("Sistema", "Demasiados niveles de enlaces simbólicos")},
    {ESTALE, QT_TRANSLATE_NOOP("Sistema", "Manejador de archivo obsoleto")},
    {EDQUOT, QT_TRANSLATE_NOOP("Sistema", "Cuota de disco excedida")},
};

}  // namespace

QString TextoDelSistema(int numero) {
    for (const TTexto& t : kTextos)
        if (t.numero == numero) return QCoreApplication::translate("Sistema", t.texto);
    // The number goes in after translation, so the catalogue key stays constant: 0, for instance,
    // gives "error del sistema número 0".
    return QCoreApplication::translate("Sistema", "error del sistema número %1").arg(numero);
}
