/*
 * Checks and saves member cards. Registering and modifying follow the same path: open a
 * transaction, check the card, stage the photo, write the row, commit, and only then swap the
 * photo in. Returning before the commit leaves neither a row nor a staged photo behind. Refusals
 * come back as text for the operator, with empty text meaning success. The registration message is
 * a separate step that needs the key of the saved member.
 */
#include "members/cards/memberrecord.h"

#include <QFile>
#include <QImageReader>

#include "basicdata/goods/picturefiles.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/password.h"
#include "core/pinyin.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "members/cards/membermessage.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

// The columns both dialogs write, by parameter.
QVariantMap personalData(const MemberCard& card) {
  // The stored form of the name is made once, because the code in jm must be derived from the same
  // text. Card number, password and points are left out of this map: registration adds them, while
  // a modification never writes the number or the points.
  const QString name = storedName(card.name);
  return {{u"name"_s, name},
          {u"jm"_s, getPyCode(name).left(32)},
          {u"hl"_s, levelOfCard(card)},
          {u"hh"_s, card.schemeSn},
          {u"status"_s, card.enabled ? 1 : 0},
          {u"sj"_s, card.autoUpgrade ? 1 : 0},
          {u"qx"_s, card.expires ? 1 : 0},
          {u"dqrq"_s, card.expires ? QVariant(card.expiry) : QVariant()},
          {u"sr"_s, card.birthday},
          {u"jrrq"_s, card.joined},
          {u"sex"_s, card.sex},
          {u"tele"_s, safeName(card.tele)},
          {u"mobile"_s, safeName(card.mobile)},
          {u"email"_s, safeName(card.email)},
          {u"zjlx"_s, safeName(card.idKind)},
          {u"zjhm"_s, safeName(card.idNo)},
          {u"dwzy"_s, safeName(card.occupation)},
          {u"address"_s, safeName(card.address)},
          {u"qtxx"_s, safeName(card.other)},
          {u"note"_s, storedName(card.note)}};
}

// A member's photo written under a name of its own while the save runs, and put in place of
// the member's photo (picture/HY + key + .jpg) only once the save has gone through.
class StagedPhoto {
 public:
  // Covers each early return and exception after staging; once putInPlace has run, staged_ is
  // empty and nothing is removed.
  ~StagedPhoto() {
    if (!staged_.isEmpty()) QFile::remove(staged_);
  }
  // Writes the source for the member; false when it can't be read or written.
  bool write(const QString& source, const QString& memberSn) {
    // For key 12 the copy is HY12_new.jpg and the target HY12.jpg, so the present photo stays
    // untouched while the save can still fail.
    const QString name = u"HY"_s + memberSn + u"_new"_s;
    target_ = picturePath(u"HY"_s + memberSn);
    const QString staged = picturePath(name);
    if (target_.isEmpty() || staged.isEmpty() || !QFile::exists(source) || !savePic(source, name + u".jpg"_s))
      return false;
    // Remembered only after the copy succeeded, so a refused photo leaves putInPlace and the
    // destructor nothing to do.
    staged_ = staged;
    return true;
  }
  void putInPlace() {
    if (staged_.isEmpty()) return;
    // The old photo has to go first, since QFile::rename does not overwrite an existing file.
    QFile::remove(target_);
    QFile::rename(staged_, target_);
    staged_.clear();
  }

 private:
  QString staged_, target_;
};

const QString kPhotoRefused = u"会员照片不能读取，会员信息没有保存！"_s;

}  // namespace

// Tests the same source registerMember will use, the camera picture before a browsed file. No
// photo at all is no reason to refuse; a missing file is, since it can't be read.
QString photoRefusal(const MemberPhoto& photo) {
  const QString source = photo.cameraPicture ? picturePath(u"jxc"_s) : photo.browsedFile;
  if (source.isEmpty() || QImageReader(source).canRead()) return {};
  return kPhotoRefused;
}

// Card numbers pass through here both when stored and when searched for duplicates, so the two
// forms always compare alike.
QString storedName(const QString& typed) { return safeName(typed.trimmed()); }

QString levelOfCard(const MemberCard& card) {
  QString level = card.levelSn;
  if (card.autoUpgrade) {
    // Both ends of a range count. With ranges 0 to 100 and 100 to 500, 100 points match both and
    // the lower id decides.
    level = queryValue(u"select hl_sn from jxc_hyfl where hl_jfxx <= :p and :p <= hl_jfsx order by id limit 1"_s,
                       {{u"p"_s, card.points}});
    // Points outside every range get the level with the lowest starting points.
    if (level.isEmpty()) level = queryValue(u"select hl_sn from jxc_hyfl order by hl_jfxx, id limit 1"_s);
  }
  // "0" stands for no level, either because none was chosen or because the level table is empty.
  return level.isEmpty() ? u"0"_s : level;
}

// Reports the first problem found, with the database query last. Two blank passwords agree and
// pass, which modifyMember relies on to mean "keep the old one".
QString cardRefusal(const MemberCard& card) {
  if (card.cardNo.trimmed().isEmpty()) return u"会员编号必须填写！"_s;
  if (card.password.trimmed() != card.confirmation.trimmed()) return u"两次密码输入不一致！"_s;
  if (card.name.trimmed().isEmpty()) return u"会员名称必须填写！"_s;
  if (card.storedAmount < 0) return u"储值金额不能为负数！"_s;
  // The member's own row is left out by its key: member 12 may keep number A1, but another key
  // holding A1 is a refusal. A new card has an empty key, so every row with a key counts.
  const bool taken = !queryValue(u"select 1 from jxc_hyxx where hy_bh = :bh and ifnull(hy_sn, '') <> :sn limit 1"_s,
                                 {{u"bh"_s, storedName(card.cardNo)}, {u"sn"_s, card.sn}})
                          .isEmpty();
  if (taken) return card.sn.isEmpty() ? u"会员卡号不能重复！"_s : u"会员编号不能重复！"_s;
  return {};
}

Registration registerMember(const MemberCard& card, const MemberPhoto& photo, const Tender& tender) {
  Registration done;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Checked again with the write lock held: another workstation may have taken the number.
  if (done.refusal = cardRefusal(card); !done.refusal.isEmpty()) return done;
  // Drawn inside the transaction, after the check, so that the key and the row using it belong to
  // one locked step.
  const QString sn = nextSn(u"jxc_hyxx"_s, u"hy_sn"_s);
  // With a browsed file and a camera picture both, the camera's is the photo.
  const QString photoSource = photo.cameraPicture ? picturePath(u"jxc"_s) : photo.browsedFile;
  StagedPhoto staged;
  if (!photoSource.isEmpty() && !staged.write(photoSource, sn)) {
    done.refusal = kPhotoRefused;
    return done;
  }
  QVariantMap values = personalData(card);
  values.insert(u"sn"_s, sn);
  values.insert(u"bh"_s, storedName(card.cardNo));
  values.insert(u"mm"_s, memberPasswordToStore(card.password));
  // The insert uses this value for both hy_jf and hy_zjf. The stored-value columns start at 0 and
  // are raised below by the opening top-up.
  values.insert(u"jf"_s, card.points);
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_fsn, hy_bh, hy_name, hy_jm, hl_sn, hh_sn, hy_mm, hy_jf, hy_zjf, hy_zhje, "
      "hy_ye, hy_zje, hy_cs, hy_cg, hy_syje, hy_xjsyje, hy_status, hy_sj, hy_qx, hy_dqrq, hy_sr, hy_jrrq, hy_sex, "
      "hy_tele, hy_mobile, hy_email, hy_zjlx, hy_zjhm, hy_dwzy, hy_address, hy_qtxx, hy_note) values (:sn, '', :bh, "
      ":name, :jm, :hl, :hh, :mm, :jf, :jf, 0, 0, 0, 0, 0, 0, 0, :status, :sj, :qx, :dqrq, :sr, :jrrq, :sex, :tele, "
      ":mobile, :email, :zjlx, :zjhm, :dwzy, :address, :qtxx, :note)"_s,
      values);
  // The row must exist by now, because the steps below update it by its key. Without an opening
  // amount no top-up is booked and topUpNo stays empty.
  if (card.storedAmount > 0) {
    const double paid = card.storedAmount;
    const double bonus = topUpBonus(topUpScheme(card.schemeSn), paid);
    done.topUpNo = bookTopUp({.memberSn = sn,
                              .memberName = card.name.trimmed(),
                              .paid = paid,
                              .bonus = bonus,
                              .tender = tender,
                              .note = u"会员开户时充值"_s,
                              .cashKind = u"会员开户时充值"_s,
                              .cashNote = {}});
    // Paying 100 with a bonus of 20 adds 120 to the card, while the booking keeps the two figures
    // apart.
    addToStoredValue(sn, paid + bonus);
    // The opening payment earns points only under setting "0".
    if (jfJfgz == u"0"_s) {
      const double earned = topUpPoints(paid);
      // Starts from the level just inserted, so the update below changes nothing unless automatic
      // upgrading is on and a new level is reached. A card entered with 50 points that earns 100
      // ends with 150 in both point columns.
      QString level = values.value(u"hl"_s).toString();
      if (card.autoUpgrade)
        if (const QString reached = memberLevelAfterPoints(sn, earned); !reached.isEmpty()) level = reached;
      execSql(
          u"update jxc_hyxx set hy_zjf = ifnull(hy_zjf, 0) + :p, hy_jf = ifnull(hy_jf, 0) + :p, hl_sn = :hl "
          "where hy_sn = :sn"_s,
          {{u"p"_s, earned}, {u"hl"_s, level}, {u"sn"_s, sn}});
    }
  }
  writeLog(u"新添加会员："_s + storedName(card.cardNo));
  transaction.commit();
  staged.putInPlace();
  // Removed only after the commit, so a refused or failed registration still has the camera
  // picture for another try.
  if (photo.cameraPicture) QFile::remove(picturePath(u"jxc"_s));
  done.sn = sn;
  return done;
}

// Needs card.sn filled: it names the row to update, the photo, and the row the duplicate check
// passes over. The points only serve to choose the level when upgrading is automatic.
QString modifyMember(const MemberCard& card, const QString& browsedPhoto) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  if (const QString refusal = cardRefusal(card); !refusal.isEmpty()) return refusal;
  StagedPhoto photo;
  if (!browsedPhoto.isEmpty() && !photo.write(browsedPhoto, card.sn)) return kPhotoRefused;
  QVariantMap values = personalData(card);
  values.insert(u"sn"_s, card.sn);
  execSql(
      u"update jxc_hyxx set hy_name = :name, hy_jm = :jm, hl_sn = :hl, hh_sn = :hh, hy_status = :status, "
      "hy_sj = :sj, hy_qx = :qx, hy_dqrq = :dqrq, hy_sr = :sr, hy_jrrq = :jrrq, hy_sex = :sex, hy_tele = :tele, "
      "hy_mobile = :mobile, hy_email = :email, hy_zjlx = :zjlx, hy_zjhm = :zjhm, hy_dwzy = :dwzy, "
      "hy_address = :address, hy_qtxx = :qtxx, hy_note = :note where hy_sn = :sn"_s,
      values);
  // A blank password leaves the stored one as it is, which is why hy_mm is not part of the main
  // update.
  if (!card.password.trimmed().isEmpty())
    execSql(u"update jxc_hyxx set hy_mm = :mm where hy_sn = :sn"_s,
            {{u"mm"_s, memberPasswordToStore(card.password)}, {u"sn"_s, card.sn}});
  writeLog(u"更新会员信息："_s + storedName(card.cardNo));
  transaction.commit();
  photo.putInPlace();
  return {};
}

SmsOutcome sendRegistrationMessage(const MemberCard& card, const QString& memberSn) {
  const QString mobile = safeName(card.mobile);
  // These tests come before nextDocNo, so a registration without an opening amount, a mobile
  // number or messages switched on draws no message number.
  if (!(card.storedAmount > 0) || !strToBool(csSms) || mobile.isEmpty()) return {};
  const QString amount = qdb::Field::numberText(card.storedAmount);
  const QString points = qdb::Field::numberText(card.points);
  return sendMemberMessage(smsTopupNote,
                           {{u"{hyname}"_s, storedName(card.name)},
                            {u"{hybh}"_s, storedName(card.cardNo)},
                            {u"{hysr}"_s, card.birthday},
                            {u"{czje}"_s, amount},
                            {u"{czkje}"_s, amount},
                            {u"{bcjf}"_s, points},
                            {u"{zjf}"_s, points}},
                           memberSn, mobile, nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s));
}

}  // namespace members
