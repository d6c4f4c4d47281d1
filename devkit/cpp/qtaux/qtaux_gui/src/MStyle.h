#pragma once

#include <QProxyStyle>

// The kit's application-wide style: the platform style with the standard widgets repainted in the kit's flat look.
class MStyle : public QProxyStyle
{
public:
    // A new style over the base style; QApplication::setStyle takes it over.
    static MStyle *create(QStyle *baseStyle);

    ~MStyle() override;

protected:
    explicit MStyle(QStyle *baseStyle);
};
