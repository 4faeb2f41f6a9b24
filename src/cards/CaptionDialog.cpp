/*
 * Builds the caption editor and keeps the editor's look in step with the settings. Font and size
 * go through SetParams and CommitSize into family_ and point_size_, and ApplyCharFormat then
 * restyles the whole text. CurrentCaption turns those fields, the toggles, the colours and each
 * text line into a Caption. Preview and OK both go through AddLayer, which passes the layer count
 * that Run recorded to AddCaptionLayer, so each press replaces the previous preview; reject frees
 * it. The three hooks can be replaced, and LoadSubject and CommitSize report failures through
 * show_error.
 */
#include "cards/CaptionDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/ColorButton.h"
#include "widgets/DialogButtonRow.h"

namespace velmora {
namespace {

// Sizes in points offered by FoSize. The box is editable, so other integers can be typed and are
// accepted by CommitSize.
constexpr int kSizes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  16, 17, 18,
                          19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34,  36, 40, 42,
                          44, 46, 48, 50, 54, 58, 62, 66, 70, 74, 78, 85, 90, 95, 100, 120};

struct Subject {
  const char* name;
  const char* file;
};
// Index i of the Greet combo is entry i here; LoadSubject reads its file from greetings_folder_.
constexpr Subject kSubjects[] = {
    {"New Year", "NewYear.txt"},
    {"Happy Birthday", "Birthday.txt"},
    {"Wedding Anniversary", "Wedding.txt"},
    {"Mother's Day, Father's Day", "MotherFather.txt"},
    {"Thank You", "ThankYou.txt"},
    {"Love Notes", "Love.txt"},
    {"Friend Notes ", "Friend.txt"},
};

// Checkable tool button. CurrentCaption and ApplyCharFormat read its checked state, not a stored
// flag.
QToolButton* Toggle(const char* name, const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setCheckable(true);
  return b;
}

// Right is tested before centre; any other horizontal alignment gives kLeft.
CaptionAlign AlignOf(const QTextBlock& block) {
  const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignRight) return CaptionAlign::kRight;
  if (a & Qt::AlignHCenter) return CaptionAlign::kCenter;
  return CaptionAlign::kLeft;  // justified lines count as left
}

}  // namespace

CaptionDialog::CaptionDialog(CardDocument& doc, QString greetings_folder, QWidget* parent)
    : QDialog(parent), doc_(doc), greetings_folder_(std::move(greetings_folder)) {
  setObjectName("TTexter");
  setWindowTitle("Caption");
  // Default centre is the middle of the base image: a 800 x 600 base gives (400, 300).
  view_centre = [this] {
    const Bitmap32& base = doc_.base_image();
    return FloatPoint{base.width() / 2.0, base.height() / 2.0};
  };
  // Default runs the step inline, so an exception from AddCaptionLayer reaches the caller.
  run_command = [](const std::function<void()>& step) { step(); };
  show_error = [this](const QString& text) { QMessageBox::critical(this, "Caption", text); };

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");

  // --- Text Settings -----------------------------------------------------------------------------
  auto* text_page = new QWidget;
  fontos_ = new QFontComboBox(text_page);
  fontos_->setObjectName("Fontos");
  // Only scalable fonts are listed. The box is not editable, so family_ is always a listed name.
  fontos_->setFontFilters(QFontComboBox::ScalableFonts);
  fontos_->setEditable(false);
  fo_size_ = new QComboBox(text_page);
  fo_size_->setObjectName("FoSize");
  fo_size_->setEditable(true);
  // Typed sizes are used but never added to the list.
  fo_size_->setInsertPolicy(QComboBox::NoInsert);
  for (int s : kSizes) fo_size_->addItem(QString::number(s));
  // Matches the initial point_size_ of 30.
  fo_size_->setCurrentText("30");
  bold_ = Toggle("BoldButton", "B", "Bold", text_page);
  italic_ = Toggle("ItBut", "I", "Italic", text_page);
  underline_ = Toggle("Under", "U", "Underline", text_page);
  {
    // Each toggle's own label is drawn in the style it switches on.
    QFont f = bold_->font();
    f.setBold(true);
    bold_->setFont(f);
    f = italic_->font();
    f.setItalic(true);
    italic_->setFont(f);
    f = underline_->font();
    f.setUnderline(true);
    underline_->setFont(f);
  }
  fo_colo_ = new ColorButton(0xFF000000, text_page);
  fo_colo_->setObjectName("FoColo");
  fo_colo_->setToolTip("Text color");
  bc_colo_ = new ColorButton(0xFFFFFFFF, text_page);
  bc_colo_->setObjectName("BcColo");
  bc_colo_->setToolTip("Background color");
  align_[0] = Toggle("ToolButton12", "Left", "Align left", text_page);
  align_[1] = Toggle("ToolButton13", "Center", "Center", text_page);
  align_[2] = Toggle("ToolButton14", "Right", "Align right", text_page);
  // The group is exclusive by default, so at most one alignment button stays checked. None is
  // checked at first.
  auto* align_group = new QButtonGroup(this);
  for (QToolButton* b : align_) align_group->addButton(b);

  rtf_ = new QTextEdit(text_page);
  rtf_->setObjectName("Rtf");
  rtf_->setLineWrapMode(QTextEdit::NoWrap);
  rtf_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rtf_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rtf_->setTabChangesFocus(false);
  rtf_->setAcceptRichText(false);  // pasted text takes the caption's one font
  rtf_->setPlainText("Text");
  rtf_->setMinimumSize(420, 200);

  alpha_ = new QCheckBox("Transparent background", text_page);
  alpha_->setObjectName("Alpha");
  // Transparent background and 0 % transparency are the starting state; the spin box range 0..80
  // matches the clamp in CaptionMasterAlpha.
  alpha_->setChecked(true);
  tex_op_ = new QSpinBox(text_page);
  tex_op_->setObjectName("TexOp");
  tex_op_->setRange(0, 80);
  tex_op_->setValue(0);
  if (auto* edit = tex_op_->findChild<QLineEdit*>()) edit->setObjectName("Edit2");
  auto* tex_label = new QLabel("Transparency", text_page);
  tex_label->setBuddy(tex_op_);

  auto* font_row = new QHBoxLayout;
  font_row->addWidget(fontos_, 1);
  font_row->addWidget(fo_size_);
  auto* style_row = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(bold_), static_cast<QWidget*>(italic_),
                     static_cast<QWidget*>(underline_)}) {
    style_row->addWidget(w);
  }
  style_row->addSpacing(12);
  style_row->addWidget(fo_colo_);
  style_row->addWidget(bc_colo_);
  style_row->addSpacing(12);
  for (QToolButton* b : align_) style_row->addWidget(b);
  style_row->addStretch(1);
  auto* option_row = new QHBoxLayout;
  option_row->addWidget(alpha_);
  option_row->addStretch(1);
  option_row->addWidget(tex_label);
  option_row->addWidget(tex_op_);
  auto* text_layout = new QVBoxLayout(text_page);
  text_layout->addLayout(font_row);
  text_layout->addLayout(style_row);
  text_layout->addWidget(rtf_, 1);
  text_layout->addLayout(option_row);
  tabs_->addTab(text_page, "Text Settings");

  // --- Greetings ---------------------------------------------------------------------------------
  auto* greet_page = new QWidget;
  greet_ = new QComboBox(greet_page);
  greet_->setObjectName("Greet");
  for (const Subject& s : kSubjects) greet_->addItem(s.name);
  auto* subject_label = new QLabel("Subject", greet_page);
  subject_label->setBuddy(greet_);
  choice_ = new QTextEdit(greet_page);
  choice_->setObjectName("Choice");
  choice_->setReadOnly(true);
  choice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  {
    QFont f("Times New Roman");
    f.setPixelSize(16);
    choice_->setFont(f);
  }
  // The context-menu entry runs the same CopyGreeting as the Copy button.
  auto* use = new QAction(QString::fromUtf8("Использовать поздравление"), choice_);
  use->setObjectName("N1");
  choice_->setContextMenuPolicy(Qt::ActionsContextMenu);
  choice_->addAction(use);
  auto* copy = new QPushButton("Copy", greet_page);
  copy->setObjectName("Button5");
  auto* subject_row = new QHBoxLayout;
  subject_row->addWidget(subject_label);
  subject_row->addWidget(greet_, 1);
  auto* copy_row = new QHBoxLayout;
  copy_row->addWidget(new QLabel("Select the text and press...", greet_page));
  copy_row->addStretch(1);
  copy_row->addWidget(copy);
  auto* greet_layout = new QVBoxLayout(greet_page);
  greet_layout->addLayout(subject_row);
  greet_layout->addWidget(choice_, 1);
  greet_layout->addLayout(copy_row);
  tabs_->addTab(greet_page, "Greetings");

  // OK has the action role rather than accept, so its handler can add the layer before accepting.
  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button1", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addWidget(buttons);

  // The editor's initial font, before any setting is applied.
  ApplyCharFormat();
  // Starts with a white editor background; later SetParams calls take it from BcColo.
  QPalette palette = rtf_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  rtf_->setPalette(palette);

  // The sixth font first, then "Arial" when the list has it.
  if (fontos_->count() > 5) fontos_->setCurrentIndex(5);
  const int arial = fontos_->findText("Arial", Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (arial >= 0) {
    fontos_->setCurrentIndex(arial);
    // SetParams runs only when Arial is found. Otherwise family_ keeps its initial value while the
    // box shows the sixth font.
    SetParams();
  }

  // Connected after the initial choices, so the setCurrentIndex calls above trigger no handler.
  connect(fontos_, &QFontComboBox::currentFontChanged, this, [this] { SetParams(); });
  // A size picked from the list arrives by activated; a typed size arrives when editing finishes.
  // Both go through CommitSize's check.
  connect(fo_size_, &QComboBox::activated, this, [this] { CommitSize(); });
  connect(fo_size_->lineEdit(), &QLineEdit::editingFinished, this, [this] { CommitSize(); });
  connect(fo_colo_, &ColorButton::colorChanged, this, [this] { SetParams(); });
  connect(bc_colo_, &ColorButton::colorChanged, this, [this] { SetParams(); });
  // A click arrives after the toggle has flipped, so ApplyCharFormat sees the new state.
  connect(bold_, &QToolButton::clicked, this, [this] { ApplyCharFormat(); });
  connect(italic_, &QToolButton::clicked, this, [this] { ApplyCharFormat(); });
  connect(underline_, &QToolButton::clicked, this, [this] { ApplyCharFormat(); });
  connect(align_[0], &QToolButton::clicked, this, [this] { SetAlignment(Qt::AlignLeft); });
  connect(align_[1], &QToolButton::clicked, this, [this] { SetAlignment(Qt::AlignHCenter); });
  connect(align_[2], &QToolButton::clicked, this, [this] { SetAlignment(Qt::AlignRight); });
  // Index 0 was set while the items were added, before this connection, which is why
  // LoadFirstSubject is needed.
  connect(greet_, &QComboBox::currentIndexChanged, this, [this](int i) { LoadSubject(i); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyGreeting(); });
  connect(use, &QAction::triggered, this, [this] { CopyGreeting(); });
  connect(buttons->button("Button3"), &QPushButton::clicked, this, [this] { Preview(); });
  // The final layer replaces any preview, then the dialog closes with that layer kept.
  connect(buttons->button("Button1"), &QPushButton::clicked, this, [this] {
    AddLayer();
    accept();
  });
}

void CaptionDialog::LoadFirstSubject() { LoadSubject(0); }

int CaptionDialog::Run() {
  // Taken at each showing, so layers kept by earlier OKs never count as a preview.
  base_count_ = doc_.LayerCount();
  rtf_->setLineWrapMode(QTextEdit::NoWrap);
  return exec();
}

void CaptionDialog::Preview() { AddLayer(); }

void CaptionDialog::AddLayer() {
  // With more layers than base_count_, AddCaptionLayer first deletes the selected one, which is
  // the previous preview.
  run_command([this] { AddCaptionLayer(doc_, CurrentCaption(), view_centre(), base_count_); });
}

void CaptionDialog::reject() {
  // A preview exists only when layers were added since Run. It is the selected layer: it is
  // deselected, then freed.
  if (doc_.LayerCount() > base_count_) {
    run_command([this] {
      Layer* preview = doc_.selected_layer();
      doc_.SelectLayer(nullptr);
      if (preview) doc_.FreeLayer(preview);
    });
  }
  QDialog::reject();
}

// Uses family_ and point_size_, not the combo texts, so a typed size is ignored until it has been
// committed.
Caption CaptionDialog::CurrentCaption() const {
  Caption c;
  c.font_family = family_.toStdString();
  c.point_size = point_size_;
  c.bold = bold_->isChecked();
  c.italic = italic_->isChecked();
  c.underline = underline_->isChecked();
  c.text_colour = fo_colo_->color();
  c.background = bc_colo_->color();
  c.transparent_background = alpha_->isChecked();
  c.transparency = tex_op_->value();
  const QTextDocument* document = rtf_->document();
  if (document->isEmpty()) return c;  // no lines at all
  // Each block becomes at least one line. Text "Hi" and "there" joined by a Shift+Enter break in a
  // centred block gives two kCenter paragraphs.
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    // A line break typed inside a paragraph (Shift+Enter) starts a line of the same alignment.
    for (const QString& line : b.text().split(QChar::LineSeparator)) {
      c.paragraphs.push_back({line.toStdString(), AlignOf(b)});
    }
  }
  return c;
}

void CaptionDialog::CommitSize() {
  // " 36 " trims to 36 and is accepted; "3x" is reported, and point_size_ keeps its old value.
  bool ok = false;
  const QString text = fo_size_->currentText();
  const int size = text.trimmed().toInt(&ok);
  if (!ok) {
    show_error(QString("'%1' is not a valid integer value").arg(text));
    return;
  }
  // Nothing changes when both size and family are unchanged, so no restyling is done.
  if (size == point_size_ && family_ == fontos_->currentText()) return;
  SetParams();
}

void CaptionDialog::SetParams() {
  // Unlike CommitSize, a size that does not parse here is dropped without a message and the old
  // size stays.
  family_ = fontos_->currentText();
  bool ok = false;
  const int size = fo_size_->currentText().trimmed().toInt(&ok);
  if (ok) point_size_ = size;
  QPalette palette = rtf_->palette();
  palette.setColor(QPalette::Base, QColor::fromRgba(bc_colo_->color()));
  rtf_->setPalette(palette);
  ApplyCharFormat();
}

// Uses CaptionPixelSize, as the renderer does, so 30 points show as 40 pixels in the editor too.
void CaptionDialog::ApplyCharFormat() {
  QFont font(family_);
  font.setPixelSize(CaptionPixelSize(point_size_));
  font.setBold(bold_->isChecked());
  font.setItalic(italic_->isChecked());
  font.setUnderline(underline_->isChecked());
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  format.setForeground(QColor::fromRgba(fo_colo_->color()));
  // The format is merged into all text, into the typing format so new characters match, and into
  // the default font so an emptied document keeps it.
  QTextCursor all(rtf_->document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(format);
  rtf_->mergeCurrentCharFormat(format);
  rtf_->document()->setDefaultFont(font);
}

void CaptionDialog::SetAlignment(Qt::Alignment alignment) {
  // Applies to the paragraphs under the cursor or selection. Focus goes back to the editor so
  // typing can continue.
  rtf_->setAlignment(alignment);
  rtf_->setFocus();
}

void CaptionDialog::LoadSubject(int index) {
  // An index outside kSubjects, such as -1 from a cleared combo, does nothing.
  if (index < 0 || index >= static_cast<int>(std::size(kSubjects))) return;
  const QString path = greetings_folder_ + "/" + kSubjects[index].file;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    show_error(QString("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return;
  }
  // The whole file, read as UTF-8, replaces the shown greetings.
  choice_->setPlainText(QString::fromUtf8(file.readAll()));
}

void CaptionDialog::CopyGreeting() {
  QString text = choice_->textCursor().selectedText();
  // selectedText separates paragraphs with U+2029. Turning it into a newline makes setPlainText
  // create one block per paragraph. An empty selection leaves the caption empty.
  text.replace(QChar::ParagraphSeparator, u'\n');
  // Switches to Text Settings so the copied text is in view.
  tabs_->setCurrentIndex(0);
  rtf_->clear();
  rtf_->setPlainText(text);
  // The new text is restyled with the caption's single font and colour.
  ApplyCharFormat();
}

}  // namespace velmora
