// The roulette wheel of the step-by-step window's page "Ruleta".
#pragma once

#include <QWidget>
#include <vector>

namespace RuedaRuleta {

// The wheel as the algorithm spins it: one slice per individual, as wide as
// its share, and a mark at every target drawn.
class TRueda : public QWidget {
    Q_OBJECT
public:
    explicit TRueda(QWidget* parent = nullptr);
    void Mostrar(const std::vector<double>& partes, const std::vector<double>& giros);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> partes_;
    std::vector<double> giros_;  // each target as a share of the wheel's total, in [0, 1]
};

}  // namespace RuedaRuleta
