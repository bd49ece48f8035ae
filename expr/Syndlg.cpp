#include "expr/Syndlg.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>

TSyntaxDialog::TSyntaxDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("SyntaxDialog");
    setWindowTitle("Expression Syntax");
    setFixedSize(620, 440);
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    setFont(font);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(2, 2, 610, 367);
    QFont fixed("Fixedsys");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(13);
    ListBox1->setFont(fixed);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet("QListWidget::item { height: 20px; }");

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(257, 373, 92, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
