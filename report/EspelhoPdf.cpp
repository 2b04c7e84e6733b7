#include "EspelhoPdf.h"

#include "EspelhoPage.h"
#include "spreadsheet/ReplacingFile.h"

#include <QBuffer>
#include <QPdfWriter>

namespace quorrin::report {

QByteArray EspelhoPdf(const Espelho& espelho)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(EspelhoPageLayout());
        writer.setCreator(QString::fromStdString(espelho.program));
        QString title = QStringLiteral("Espelho de ponto");
        for (const std::string* part : {&espelho.competencia, &espelho.trabalhador})
            if (!part->empty())
                title += QStringLiteral(" – ") + QString::fromStdString(*part);
        writer.setTitle(title);
        PaintEspelho(writer, espelho);
    }
    return bytes;
}

void WriteEspelhoPdf(const Espelho& espelho, const std::string& path)
{
    const QByteArray bytes = EspelhoPdf(espelho);
    spreadsheet::SaveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace quorrin::report
