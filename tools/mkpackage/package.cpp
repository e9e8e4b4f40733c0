// The generator's own description of the shop-assistant package layouts:
// column lists, cell forms and companion files, kept apart from the
// exporter's tables on purpose, so that a package written here and the
// same items exported by ferrowind-cli check each other.
#include "package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "smalljpeg.h"

namespace {

using U16 = std::u16string;

// ---------------------------------------------------------------------------
// Layouts

// Header names of the Taobao 4.x layout, in file order.
const char16_t *const kTaobao4Columns[] = {
    u"宝贝名称", u"宝贝类目", u"店铺类目", u"新旧程度", u"省", u"城市", u"出售方式", u"宝贝价格",
    u"加价幅度", u"宝贝数量", u"有效期", u"运费承担", u"平邮", u"EMS", u"快递", u"付款方式",
    u"支付宝", u"发票", u"保修", u"自动重发", u"放入仓库", u"橱窗推荐", u"开始时间", u"心情故事",
    u"宝贝描述", u"宝贝图片", u"宝贝属性", u"团购价", u"最小团购件数", u"邮费模版ID", u"会员打折",
    u"修改时间", u"上传状态", u"图片状态", u"返点比例", u"新图片", u"视频", u"销售属性组合",
    u"用户输入ID串", u"用户输入名-值对", u"商家编码", u"销售属性别名", u"代充类型", u"宝贝编号",
    u"数字ID", u"宝贝链接"};
static_assert(std::size(kTaobao4Columns) == 46);
// The builds that write 闪电发货 put it right after 保修.
constexpr std::size_t kFlashAfter = 19;

const char16_t *const kTaobao5Columns[] = {
    u"宝贝名称", u"宝贝类目", u"店铺类目", u"新旧程度", u"省", u"城市", u"出售方式", u"宝贝价格",
    u"加价幅度", u"宝贝数量", u"有效期", u"运费承担", u"平邮", u"EMS", u"快递", u"发票", u"保修",
    u"放入仓库", u"橱窗推荐", u"开始时间", u"宝贝描述", u"宝贝属性", u"邮费模版ID", u"会员打折",
    u"修改时间", u"上传状态", u"图片状态", u"返点比例", u"新图片", u"视频", u"销售属性组合",
    u"用户输入ID串", u"用户输入名-值对", u"商家编码", u"销售属性别名", u"代充类型", u"数字ID",
    u"本地ID", u"宝贝分类", u"账户名称", u"宝贝状态", u"闪电发货", u"新品", u"食品专项"};
static_assert(std::size(kTaobao5Columns) == 44);

// The second header line of a 5.x package; "is_lighting_consigment" is the
// assistant's own spelling.
const char16_t *const kTaobao5English[] = {
    u"title", u"cid", u"seller_cids", u"stuff_status", u"location_state", u"location_city",
    u"item_type", u"price", u"auction_increment", u"num", u"valid_thru", u"freight_payer",
    u"post_fee", u"ems_fee", u"express_fee", u"has_invoice", u"has_warranty", u"approve_status",
    u"has_showcase", u"list_time", u"description", u"cateProps", u"postage_id", u"has_discount",
    u"modified", u"upload_fail_msg", u"picture_status", u"auction_point", u"picture", u"video",
    u"skuProps", u"inputPids", u"inputValues", u"outer_id", u"propAlias", u"auto_fill", u"num_id",
    u"local_cid", u"navigation_type", u"user_name", u"syncStatus", u"is_lighting_consigment",
    u"is_xinpin", u"foodparame"};
static_assert(std::size(kTaobao5English) == std::size(kTaobao5Columns));

const char16_t *const kPaipaiColumns[] = {
    u"id", u"商品名称", u"出售方式", u"商品类目", u"店铺类目", u"商品数量", u"商品重量", u"有效期",
    u"定时上架", u"新旧程度", u"价格", u"加价幅度", u"省", u"市", u"运费承担", u"平邮", u"快递",
    u"EMS", u"购买限制", u"付款方式", u"有发票", u"有保修", u"支持财付通", u"自动重发", u"错误原因",
    u"图片", u"图片2", u"图片3", u"图片4", u"图片5", u"商品详情", u"上架选项", u"皮肤风格", u"属性",
    u"诚保", u"假一陪三", u"橱窗", u"库存属性", u"产品ID", u"商家编码", u"尺码对照表", u"版本"};
static_assert(std::size(kPaipaiColumns) == 42);

const char16_t kPaipaiVersion[] = u"拍拍助理2013 [100]";

// ---------------------------------------------------------------------------
// Content

// Random numbers that give the same content for a seed with every standard
// library: the 64-bit Mersenne Twister is fixed by the language, the
// library's distributions are not, so none is used.
class Rng {
public:
    explicit Rng(quint64 seed) : g_(seed) {}
    quint64 Next() { return g_(); }
    int Below(int n) { return static_cast<int>(g_() % static_cast<quint64>(n)); }
    qint64 Between(qint64 lo, qint64 hi) { return lo + static_cast<qint64>(g_() % static_cast<quint64>(hi - lo + 1)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T &Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }
    // Two different items of a list.
    template <class T, std::size_t N>
    std::pair<T, T> PickTwo(const T (&items)[N])
    {
        const int n = static_cast<int>(N);
        const int i = Below(n);
        return {items[i], items[(i + 1 + Below(n - 1)) % n]};
    }

private:
    std::mt19937_64 g_;
};

const char16_t *const kGoods[] = {
    u"连衣裙", u"衬衫", u"针织衫", u"风衣", u"羽绒服", u"牛仔裤", u"半身裙", u"运动鞋", u"帆布鞋",
    u"双肩包", u"手提包", u"围巾", u"棒球帽", u"保温杯", u"茶具", u"台灯", u"抱枕", u"手机壳",
    u"耳机", u"充电宝", u"毛衣", u"睡衣", u"雨伞", u"钱包"};
const char16_t *const kTraits[] = {
    u"新款", u"春季", u"夏季", u"秋冬", u"韩版", u"修身", u"宽松", u"纯棉", u"真丝", u"加厚", u"透气",
    u"防水", u"复古", u"百搭", u"简约", u"大码", u"女士", u"男士", u"儿童", u"情侣", u"Mei's", u"日系"};
const char16_t *const kOffers[] = {u"包邮", u"特价", u"正品", u"清仓", u"热卖", u"现货", u"限时折扣"};
const char16_t *const kPhrases[] = {
    u"面料柔软舒适", u"做工精细", u"尺码标准", u"颜色以实物为准", u"支持七天无理由退换", u"欢迎咨询客服",
    u"洗涤请勿暴晒", u"全国多仓发货", u"下单后四十八小时内发出", u"亲肤不起球", u"版型经典耐看",
    u"适合日常通勤", u"送礼自用两相宜", u"每件都经过质检", u"拍下请备注尺码", u"量大从优"};
const char16_t *const kColours[] = {u"米白色", u"藏青色", u"酒红色", u"浅灰色", u"墨绿色", u"黑色"};

struct Place {
    const char16_t *province;
    const char16_t *city;
};
const Place kPlaces[] = {{u"浙江", u"杭州"}, {u"广东", u"广州"}, {u"江苏", u"南京"}, {u"上海", u"上海"},
                         {u"北京", u"北京"}, {u"福建", u"厦门"}, {u"四川", u"成都"}, {u"湖北", u"武汉"}};

const qint64 kCategories[] = {50010850, 50000671, 162104, 50012027, 50011740, 50013932, 1625, 50008898};

// Hexadecimal digits of `bits`, `digits` long (at most 16).
U16 hex(quint64 bits, int digits)
{
    static const char16_t kDigits[] = u"0123456789abcdef";
    U16 s(static_cast<std::size_t>(digits), u'0');
    for (int i = digits - 1; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = kDigits[bits & 0xF];
        bits >>= 4;
    }
    return s;
}

U16 number(qint64 v)
{
    const std::string s = std::to_string(v);
    return U16(s.begin(), s.end());
}

// An amount in cents as the assistants write it: no trailing zeros after the
// point, no point for whole amounts (12.5, 8, 0.99).
U16 money(qint64 cents)
{
    U16 s = number(cents / 100);
    const qint64 frac = cents % 100;
    if (frac != 0) {
        s += u'.';
        s += static_cast<char16_t>(u'0' + frac / 10);
        if (frac % 10)
            s += static_cast<char16_t>(u'0' + frac % 10);
    }
    return s;
}

// Zero-padded decimal text.
U16 padded(qint64 v, int width)
{
    U16 s = number(v);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), u'0');
    return s;
}

U16 dateTime(Rng &r)
{
    return u"2013-" + padded(r.Between(1, 12), 2) + u'-' + padded(r.Between(1, 28), 2) + u' '
        + padded(r.Between(0, 23), 2) + u':' + padded(r.Between(0, 59), 2) + u':' + padded(r.Between(0, 59), 2);
}

// One picture: 128 random bits, named as each assistant names its files.
struct Picture {
    quint64 hi = 0;
    quint64 lo = 0;
    U16 TaobaoName() const { return hex(hi, 16) + hex(lo, 16); }
    U16 PaipaiFile() const { return hex(hi, 16) + u".jpg"; }
};

enum class Condition { New, SecondHand, Idle };
enum class Listing { AtOnce, Warehouse, Scheduled };

// One item, independent of the layout: every layout renders the same draws
// in its own codes, so a seed describes the same items in every layout.
struct Item {
    U16 title;
    qint64 category = 0;
    U16 shopCategories; // ",id,id," or empty
    Condition condition = Condition::New;
    Place place{};
    bool auction = false;
    qint64 priceCents = 0;
    qint64 incrementCents = 0;
    qint64 quantity = 0;
    int validDays = 7;
    bool sellerPaysFreight = false;
    qint64 postageTemplate = 0; // not 0 when the buyer pays by a template
    qint64 postCents = 0, emsCents = 0, expressCents = 0;
    bool invoice = false, warranty = false, flash = false, autoRepost = false, showcase = false;
    bool discount = false, groupBuy = false, isNew = false;
    Listing listing = Listing::AtOnce;
    U16 startTime, modified;
    U16 properties; // "pid:vid;pid:vid;"
    U16 description; // HTML, quotes as they are
    std::vector<Picture> pictures;
    bool propertyPicture = false; // one more picture of the other kind
    Picture extra;
    qint64 colourValue = 0;
    U16 colourName;
    U16 skus, propertyAlias, inputPids, inputValues;
    U16 outerId;
    U16 numericId; // empty for an item never uploaded
    int rebate = 0;
    U16 weight;
    U16 account;
};

U16 makeDescription(Rng &r, const Item &it, const PackageOptions &options)
{
    // Line breaks and TABs do not count towards the length, so the same
    // items get the same text with and without them.
    U16 d = u"<p align=\"center\"><img src=\"http://img.example.com/imgextra/";
    d += it.pictures.empty() ? hex(r.Next(), 16) : it.pictures.front().TaobaoName();
    d += u".jpg\"></p>";
    std::size_t layout = 0;
    for (int k = 0; static_cast<int>(d.size() - layout) < options.descChars; ++k) {
        if (options.descBreaks) {
            d += u"\r\n";
            layout += 2;
            // Text pasted from an editor keeps its indentation.
            if (k % 7 == 3) {
                d += u'\t';
                ++layout;
            }
        }
        if (k % 5 == 4) {
            d += u"<p><span style=\"color:#c00\">";
            d += r.Pick(kOffers);
            d += u"</span></p>";
            continue;
        }
        d += u"<p>";
        d += r.Pick(kTraits);
        d += r.Pick(kGoods);
        d += u"，";
        d += r.Pick(kPhrases);
        d += u"，";
        d += r.Pick(kPhrases);
        d += u"。</p>";
    }
    return d;
}

Item makeItem(Rng &r, qint64 row, const PackageOptions &options)
{
    Item it;
    const qint64 no = row + 1;
    it.title = r.Chance(10) ? U16(u"【") + r.Pick(kOffers) + u"】" : U16();
    const auto [trait, other] = r.PickTwo(kTraits);
    it.title += trait;
    it.title += other;
    it.title += r.Pick(kGoods);
    if (r.Chance(6))
        it.title += u" \"爆款\"";
    it.title += u' ';
    it.title += r.Pick(kOffers);
    it.title += u' ';
    it.title += number(no);
    it.category = r.Pick(kCategories);
    if (r.Chance(60)) {
        it.shopCategories = u"," + number(r.Between(100000000, 999999999)) + u",";
        if (r.Chance(30))
            it.shopCategories += number(r.Between(100000000, 999999999)) + u",";
    }
    const int c = r.Below(10);
    it.condition = c < 7 ? Condition::New : c < 9 ? Condition::SecondHand : Condition::Idle;
    it.place = r.Pick(kPlaces);
    it.auction = r.Chance(5);
    it.priceCents = r.Between(500, 300000);
    if (r.Chance(40))
        it.priceCents -= it.priceCents % 100; // whole amounts are common
    it.incrementCents = it.auction ? r.Between(1, 20) * 50 : 0;
    it.quantity = r.Between(0, 9999);
    it.validDays = r.Chance(50) ? 7 : 14;
    it.sellerPaysFreight = r.Chance(40);
    const bool byTemplate = !it.sellerPaysFreight && r.Chance(50);
    it.postageTemplate = byTemplate ? r.Between(1000000, 99999999) : 0;
    it.postCents = r.Between(0, 20) * 50;
    it.emsCents = r.Between(10, 40) * 100;
    it.expressCents = r.Between(5, 25) * 100 + (r.Chance(20) ? 50 : 0);
    it.invoice = r.Chance(20);
    it.warranty = r.Chance(30);
    it.flash = r.Chance(25);
    it.autoRepost = r.Chance(80);
    it.showcase = r.Chance(15);
    it.discount = r.Chance(30);
    it.groupBuy = r.Chance(5);
    it.isNew = r.Chance(20);
    const int l = r.Below(10);
    it.listing = l < 7 ? Listing::AtOnce : l < 9 ? Listing::Warehouse : Listing::Scheduled;
    it.startTime = dateTime(r);
    it.modified = dateTime(r);
    it.properties = u"20000:" + number(r.Between(10000, 99999)) + u";1627207:" + number(r.Between(10000, 99999))
        + u";";
    const int pictures = std::clamp(options.pictures, 0, 5);
    for (int k = 0; k < pictures; ++k)
        it.pictures.push_back({r.Next(), r.Next()});
    it.propertyPicture = pictures > 0 && r.Chance(25);
    it.extra = {r.Next(), r.Next()};
    it.colourValue = r.Between(28320, 28341);
    it.colourName = r.Pick(kColours);
    if (r.Chance(30)) {
        const U16 v = number(it.colourValue);
        it.skus = money(it.priceCents) + u':' + number(r.Between(1, 99)) + u"::1627207:" + v + u";20509:28315;"
            + money(it.priceCents) + u':' + number(r.Between(1, 99)) + u"::1627207:" + v + u";20509:28316;";
        it.propertyAlias = u"1627207:" + v + u':' + it.colourName;
    }
    if (r.Chance(10)) {
        it.inputPids = u"20000";
        it.inputValues = u"Mei's 小铺";
    }
    it.outerId = u"SKU-" + padded(no, 6);
    if (r.Chance(50))
        it.numericId = number(r.Between(10000000000LL, 49999999999LL));
    it.rebate = r.Chance(80) ? 5 : 10;
    it.weight = number(r.Between(1, 30)) + u".5";
    it.account = u"shop" + padded(r.Between(1, 99), 2);
    it.description = makeDescription(r, it, options);
    return it;
}

// ---------------------------------------------------------------------------
// Cells and records

// The cells of one record, each rendered in its own text so that a layout
// can write them in any order. Text cells are the value between double
// quotes with every quote inside doubled; number cells are bare, an empty
// cell when there is no value.
class Record {
public:
    explicit Record(std::vector<U16> &cells) : cells_(cells) {}
    void Text(std::u16string_view v)
    {
        U16 &out = Next();
        out += u'"';
        for (std::size_t from = 0;;) {
            const std::size_t q = v.find(u'"', from);
            if (q == std::u16string_view::npos) {
                out += v.substr(from);
                break;
            }
            out += v.substr(from, q + 1 - from);
            out += u'"';
            from = q + 1;
        }
        out += u'"';
    }
    void Number(qint64 v) { Next() += number(v); }
    void Flag(bool v) { Number(v ? 1 : 0); }
    void Money(qint64 cents) { Next() += money(cents); }
    void Empty() { Next(); }
    std::size_t Count() const { return count_; }

private:
    U16 &Next()
    {
        if (count_ == cells_.size())
            cells_.emplace_back();
        U16 &cell = cells_[count_++];
        cell.clear();
        return cell;
    }
    std::vector<U16> &cells_;
    std::size_t count_ = 0;
};

// 新图片 of a Taobao item: the own pictures with their slots, then the
// picture of the other kind tied to a colour. 4.x writes the kinds 0 and 1
// and nothing after the bar; 5.x writes 1 and 2 and the picture's address.
U16 taobaoPictureField(const Item &it, bool v5)
{
    U16 s;
    auto entry = [&](const Picture &p, char16_t kind, int slot, const U16 &property) {
        const U16 name = p.TaobaoName();
        s += name + u':' + kind + u':' + static_cast<char16_t>(u'0' + slot) + u':' + property + u'|';
        if (v5)
            s += u"http://img.example.com/bao/uploaded/" + name + u".jpg";
        s += u';';
    };
    for (std::size_t k = 0; k < it.pictures.size(); ++k)
        entry(it.pictures[k], v5 ? u'1' : u'0', static_cast<int>(k), U16());
    if (it.propertyPicture)
        entry(it.extra, v5 ? u'2' : u'1', 0, u"1627207:" + number(it.colourValue));
    return s;
}

U16 pictureStatus(const Item &it)
{
    U16 s;
    for (std::size_t k = 0; k < it.pictures.size(); ++k)
        s += u"1;";
    return s;
}

// Every 4.x cell, 闪电发货 after 保修 included; the layout picks its own.
void taobao4Record(const Item &it, Record &r)
{
    r.Text(it.title);
    r.Number(it.category);
    r.Text(it.shopCategories);
    r.Number(it.condition == Condition::New ? 0 : it.condition == Condition::SecondHand ? 1 : 2);
    r.Text(it.place.province);
    r.Text(it.place.city);
    r.Text(it.auction ? u"a" : u"b");
    r.Money(it.priceCents);
    r.Money(it.incrementCents);
    r.Number(it.quantity);
    r.Number(it.validDays);
    r.Number(it.sellerPaysFreight ? 2 : 1);
    r.Money(it.postCents);
    r.Money(it.emsCents);
    r.Money(it.expressCents);
    r.Number(2); // 付款方式
    r.Number(1); // 支付宝
    r.Flag(it.invoice);
    r.Flag(it.warranty);
    r.Flag(it.flash);
    r.Flag(it.autoRepost);
    r.Number(it.listing == Listing::AtOnce ? 0 : it.listing == Listing::Warehouse ? -2 : -1010);
    r.Flag(it.showcase);
    r.Text(it.startTime);
    r.Text(u""); // 心情故事
    r.Text(it.description);
    r.Text(u""); // 宝贝图片: the old single-picture column
    r.Text(it.properties);
    if (it.groupBuy) {
        r.Number(it.priceCents / 100 * 9 / 10);
        r.Number(3);
    } else {
        r.Empty();
        r.Empty();
    }
    r.Number(it.postageTemplate);
    r.Flag(it.discount);
    r.Text(it.modified);
    r.Text(u""); // 上传状态
    r.Text(pictureStatus(it));
    r.Number(it.rebate);
    r.Text(taobaoPictureField(it, false));
    r.Text(u""); // 视频
    r.Text(it.skus);
    r.Text(it.inputPids);
    r.Text(it.inputValues);
    r.Text(it.outerId);
    r.Text(it.propertyAlias);
    r.Number(0); // 代充类型
    r.Text(u""); // 宝贝编号
    r.Text(it.numericId);
    r.Text(it.numericId.empty() ? U16() : u"http://item.example.com/item.htm?id=" + it.numericId);
}

void taobao5Record(const Item &it, Record &r)
{
    // The 5.x assistant writes its date-times with a trailing blank.
    r.Text(it.title);
    r.Number(it.category);
    r.Text(it.shopCategories);
    r.Number(it.condition == Condition::New ? 1 : it.condition == Condition::SecondHand ? 3 : 2);
    r.Text(it.place.province);
    r.Text(it.place.city);
    r.Number(it.auction ? 2 : 1);
    r.Money(it.priceCents);
    r.Money(it.incrementCents);
    r.Number(it.quantity);
    r.Number(it.validDays);
    r.Number(it.sellerPaysFreight ? 1 : 2);
    r.Money(it.postCents);
    r.Money(it.emsCents);
    r.Money(it.expressCents);
    r.Flag(it.invoice);
    r.Flag(it.warranty);
    r.Number(it.listing == Listing::Warehouse ? 2 : 1); // 5.x has no scheduled listing
    r.Flag(it.showcase);
    r.Text(it.startTime + u' ');
    r.Text(it.description);
    r.Text(it.properties);
    r.Number(it.postageTemplate);
    r.Flag(it.discount);
    r.Text(it.modified + u' ');
    r.Text(u"200"); // 上传状态
    r.Text(pictureStatus(it));
    r.Number(it.rebate);
    r.Text(taobaoPictureField(it, true));
    r.Text(u""); // 视频
    r.Text(it.skus);
    r.Text(it.inputPids);
    r.Text(it.inputValues);
    r.Text(it.outerId);
    r.Text(it.propertyAlias);
    r.Number(0); // 代充类型
    r.Text(it.numericId);
    r.Number(0); // 本地ID
    r.Number(1); // 宝贝分类
    r.Text(it.account);
    r.Number(it.numericId.empty() ? 0 : 1); // 宝贝状态
    r.Flag(it.flash);
    r.Flag(it.isNew);
    r.Number(0); // 食品专项
}

U16 paipaiDetailFile(qint64 row) { return u"item" + padded(row + 1, 6) + u".htm"; }

void paipaiRecord(const Item &it, qint64 row, const PackageOptions &options, Record &r)
{
    r.Number(-1); // id: the item is not on the market yet
    r.Text(it.title);
    r.Text(it.auction ? u"a" : u"b");
    r.Text(number(it.category));
    r.Text(it.shopCategories.empty() ? U16() : number(it.category % 97 + 1));
    r.Number(it.quantity);
    r.Text(it.weight);
    r.Text(number(it.validDays));
    r.Text(it.listing == Listing::Scheduled ? it.startTime : U16());
    r.Text(it.condition == Condition::New ? u"1" : u"2");
    r.Money(it.priceCents);
    r.Money(it.incrementCents);
    r.Text(it.place.province);
    r.Text(it.place.city);
    r.Text(it.sellerPaysFreight ? u"1" : it.postageTemplate ? u"3" : u"2");
    r.Text(money(it.postCents));
    r.Text(money(it.expressCents));
    r.Text(money(it.emsCents));
    r.Text(u"0"); // 购买限制
    r.Text(u"1"); // 付款方式
    r.Text(it.invoice ? u"1" : u"0");
    r.Text(it.warranty ? u"1" : u"0");
    r.Text(u"1"); // 支持财付通
    r.Text(it.autoRepost ? u"1" : u"0");
    r.Text(u""); // 错误原因
    for (std::size_t k = 0; k < 5; ++k)
        r.Text(k < it.pictures.size() ? it.pictures[k].PaipaiFile() : U16());
    r.Text(options.detailFiles ? paipaiDetailFile(row) : it.description);
    r.Text(it.listing == Listing::AtOnce ? u"1" : it.listing == Listing::Warehouse ? u"2" : u"3");
    r.Text(u""); // 皮肤风格
    r.Text(u""); // 属性
    r.Text(u""); // 诚保
    r.Text(u""); // 假一陪三
    r.Text(it.showcase ? u"1" : u"0");
    r.Text(u""); // 库存属性
    r.Text(u""); // 产品ID
    r.Text(it.outerId);
    r.Text(u""); // 尺码对照表
    r.Text(kPaipaiVersion);
}

// Which cells a layout writes, under which names, in which order.
struct Plan {
    std::vector<U16> names;           // the Chinese header line
    std::vector<U16> english;         // 5.x: the English header line
    std::vector<std::size_t> source;  // the record's cell of each column
    std::size_t cells = 0;            // the cells a record makes
    bool quotedNames = false;         // header names between double quotes
};

// Names and cells of the columns a later 5.x release adds after 食品专项.
U16 extraName(std::size_t k) { return u"附加字段" + number(static_cast<qint64>(k + 1)); }
U16 extraEnglish(std::size_t k) { return u"extra_field_" + number(static_cast<qint64>(k + 1)); }
constexpr int kMaxExtraColumns = 23;

Plan makePlan(const PackageOptions &options)
{
    Plan p;
    auto add = [&](const U16 &name, std::size_t cell) {
        p.names.push_back(name);
        p.source.push_back(cell);
    };
    switch (options.layout) {
    case PackageLayout::Taobao4:
    case PackageLayout::Taobao4Flash:
    case PackageLayout::Taobao4Early:
    case PackageLayout::Taobao4Spelt: {
        // The record's cells: the 46 names with 闪电发货 after 保修.
        const std::size_t early = 34;
        p.cells = std::size(kTaobao4Columns) + 1;
        for (std::size_t i = 0; i < std::size(kTaobao4Columns); ++i) {
            const std::size_t cell = i < kFlashAfter ? i : i + 1;
            U16 name = kTaobao4Columns[i];
            if (options.layout == PackageLayout::Taobao4Early && i >= early)
                break;
            if (options.layout == PackageLayout::Taobao4Spelt) {
                if (name == u"宝贝链接")
                    continue;
                if (name == u"邮费模版ID")
                    name = u"邮费模板ID";
                else if (name == u"商家编码")
                    name = u"商户编码";
            }
            add(name, cell);
            if (i + 1 == kFlashAfter && options.layout == PackageLayout::Taobao4Flash)
                add(u"闪电发货", kFlashAfter);
        }
        break;
    }
    case PackageLayout::Taobao5: {
        const std::size_t extra = static_cast<std::size_t>(std::clamp(options.extraColumns, 0, kMaxExtraColumns));
        p.cells = std::size(kTaobao5Columns) + extra;
        for (std::size_t i = 0; i < std::size(kTaobao5Columns); ++i) {
            add(kTaobao5Columns[i], i);
            p.english.push_back(kTaobao5English[i]);
        }
        for (std::size_t k = 0; k < extra; ++k) {
            add(extraName(k), std::size(kTaobao5Columns) + k);
            p.english.push_back(extraEnglish(k));
        }
        break;
    }
    case PackageLayout::Paipai:
    case PackageLayout::Paipai4:
        p.cells = std::size(kPaipaiColumns) + (options.layout == PackageLayout::Paipai4 ? 1 : 0);
        for (std::size_t i = 0; i < std::size(kPaipaiColumns); ++i) {
            add(kPaipaiColumns[i], i);
            if (options.layout == PackageLayout::Paipai4 && kPaipaiColumns[i] == std::u16string_view(u"EMS"))
                add(u"市场价", std::size(kPaipaiColumns));
        }
        p.quotedNames = options.layout == PackageLayout::Paipai4;
        break;
    }
    if (options.shuffleHeader) {
        // Its own draws, so that the items stay those of the seed.
        Rng r(options.seed ^ 0x5eedf00dULL);
        for (std::size_t i = p.names.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(r.Below(static_cast<int>(i)));
            std::swap(p.names[i - 1], p.names[j]);
            std::swap(p.source[i - 1], p.source[j]);
            if (!p.english.empty())
                std::swap(p.english[i - 1], p.english[j]);
        }
    }
    return p;
}

U16 headerLine(const std::vector<U16> &names, bool quoted)
{
    U16 s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            s += u'\t';
        if (quoted)
            s += u'"' + names[i] + u'"';
        else
            s += names[i];
    }
    return s;
}

// The byte-order mark and header block: 5.x starts with "version 1.00" and
// the English names, each ended by LF alone; every layout then has its
// Chinese names, ended by CR LF like every record.
U16 headerBlock(const Plan &plan)
{
    U16 s = u"\uFEFF";
    if (!plan.english.empty())
        s += u"version 1.00\n" + headerLine(plan.english, false) + u"\n";
    return s + headerLine(plan.names, plan.quotedNames) + u"\r\n";
}

// One record in the layout's order, ended by CR LF.
void writeRecord(const Plan &plan, const std::vector<U16> &cells, std::size_t made, U16 &out)
{
    if (made != plan.cells)
        qFatal("record of %zu cells for a layout of %zu", made, plan.cells);
    for (std::size_t i = 0; i < plan.source.size(); ++i) {
        if (i)
            out += u'\t';
        out += cells[plan.source[i]];
    }
    out += u"\r\n";
}

// ---------------------------------------------------------------------------
// Files

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool writeFile(const QByteArray &path, const char *data, std::size_t size, QString *error)
{
    FilePtr f(std::fopen(path.constData(), "wb"));
    if (!f || std::fwrite(data, 1, size, f.get()) != size || std::fclose(f.release()) != 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(QFile::decodeName(path), systemError());
        return false;
    }
    return true;
}

// Writes the companion files on a thread of its own while the records are
// made: creating a few hundred thousand small files costs the system more
// than all of the CSV text.
class FileWriter {
public:
    FileWriter() : thread_([this] { Run(); }) {}
    ~FileWriter() { Finish(nullptr); }
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    void Add(QByteArray path, std::string bytes)
    {
        batch_.push_back({std::move(path), std::move(bytes)});
        if (batch_.size() >= kBatch)
            Hand();
    }
    bool Failed() const { return failed_; }
    // Writes what is left and waits for the thread; false with the first
    // error when a file could not be written.
    bool Finish(QString *error)
    {
        if (thread_.joinable()) {
            Hand();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done_ = true;
            }
            ready_.notify_one();
            thread_.join();
        }
        if (failed_ && error)
            *error = error_;
        return !failed_;
    }

private:
    struct File {
        QByteArray path;
        std::string bytes;
    };
    static constexpr std::size_t kBatch = 512;
    static constexpr std::size_t kQueued = 8;

    void Hand()
    {
        if (batch_.empty())
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        space_.wait(lock, [this] { return queue_.size() < kQueued; });
        queue_.push_back(std::move(batch_));
        batch_.clear();
        ready_.notify_one();
    }
    void Run()
    {
        for (;;) {
            std::vector<File> files;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty() || done_; });
                if (queue_.empty())
                    return;
                files = std::move(queue_.front());
                queue_.pop_front();
            }
            space_.notify_one();
            for (const File &f : files) {
                if (failed_)
                    break;
                QString error;
                if (!writeFile(f.path, f.bytes.data(), f.bytes.size(), &error)) {
                    error_ = error;
                    failed_ = true;
                }
            }
        }
    }

    std::vector<File> batch_;
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<std::vector<File>> queue_;
    bool done_ = false;
    std::atomic<bool> failed_{false};
    QString error_; // set before failed_
    std::thread thread_; // last: starts once the members above exist
};

// The CSV file, written as UTF-16 little-endian in large pieces.
class CsvOut {
public:
    bool Open(const QString &path, QString *error)
    {
        path_ = path;
        f_.reset(std::fopen(QFile::encodeName(path).constData(), "wb"));
        if (!f_) {
            *error = QStringLiteral("cannot write %1: %2").arg(path, systemError());
            return false;
        }
        text_.reserve(kFlushAt + 65536);
        return true;
    }
    U16 &Text() { return text_; }
    bool FlushIfFull(QString *error) { return text_.size() < kFlushAt || Flush(error); }
    bool Flush(QString *error)
    {
        if constexpr (std::endian::native == std::endian::big) {
            for (char16_t &ch : text_)
                ch = static_cast<char16_t>((ch >> 8) | (ch << 8));
        }
        const std::size_t bytes = text_.size() * sizeof(char16_t);
        if (std::fwrite(text_.data(), 1, bytes, f_.get()) != bytes) {
            *error = QStringLiteral("cannot write %1: %2").arg(path_, systemError());
            return false;
        }
        text_.clear();
        return true;
    }
    bool Close(QString *error)
    {
        if (!Flush(error))
            return false;
        if (std::fclose(f_.release()) != 0) {
            *error = QStringLiteral("cannot write %1: %2").arg(path_, systemError());
            return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    QString path_;
    FilePtr f_;
    U16 text_;
};

QByteArray ascii(const U16 &s) { return QString::fromStdU16String(s).toLatin1(); }

} // namespace

bool ParseLayout(const QString &name, PackageLayout *layout)
{
    if (name == u"taobao4" || name == u"tb4")
        *layout = PackageLayout::Taobao4;
    else if (name == u"taobao4-flash" || name == u"tb4-flash")
        *layout = PackageLayout::Taobao4Flash;
    else if (name == u"taobao4-early" || name == u"tb4-early")
        *layout = PackageLayout::Taobao4Early;
    else if (name == u"taobao4-spelt" || name == u"tb4-spelt")
        *layout = PackageLayout::Taobao4Spelt;
    else if (name == u"taobao5" || name == u"tb5")
        *layout = PackageLayout::Taobao5;
    else if (name == u"paipai" || name == u"pp")
        *layout = PackageLayout::Paipai;
    else if (name == u"paipai4" || name == u"pp4")
        *layout = PackageLayout::Paipai4;
    else
        return false;
    return true;
}

bool WritePackage(const PackageOptions &options, QString *error)
{
    const QFileInfo csv(options.csvPath);
    if (csv.suffix().isEmpty()) {
        *error = QStringLiteral("%1: the package file needs an extension (.csv)").arg(options.csvPath);
        return false;
    }
    // The companion folder: the package's path without its extension.
    const QString folder = csv.absolutePath() + u'/' + csv.completeBaseName();
    if (!QDir().mkpath(csv.absolutePath())) {
        *error = QStringLiteral("cannot create the folder %1").arg(csv.absolutePath());
        return false;
    }
    const bool paipai = options.layout == PackageLayout::Paipai || options.layout == PackageLayout::Paipai4;
    const bool taobao = !paipai;
    const bool details = paipai && options.detailFiles;
    // The early 4.x layout has no column that names pictures.
    const bool pictures = options.pictureFiles && options.pictures > 0 && options.layout != PackageLayout::Taobao4Early;
    if ((pictures || details) && options.rows > 0 && !QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    const QByteArray folderBytes = QFile::encodeName(folder) + '/';

    CsvOut out;
    if (!out.Open(options.csvPath, error))
        return false;
    const Plan plan = makePlan(options);
    out.Text() = headerBlock(plan);
    std::vector<U16> cells;
    QStringEncoder gb("GB18030");
    if (details && !gb.isValid()) {
        *error = QStringLiteral("this Qt has no GB18030 converter for the description files");
        return false;
    }
    Rng rng(options.seed);
    // The items before the first one written are drawn all the same, so an
    // item is the same in every package of the seed.
    for (qint64 row = 0; row < options.skip; ++row)
        makeItem(rng, row, options);
    FileWriter files;
    for (qint64 row = options.skip; row < options.skip + options.rows; ++row) {
        Item it = makeItem(rng, row, options);
        // A supplier's next package: the same item at another price and
        // stock.
        if (options.changeEvery > 0 && (row + 1) % options.changeEvery == 0) {
            it.priceCents += 100;
            it.quantity += 1;
        }
        Record r(cells);
        switch (options.layout) {
        case PackageLayout::Taobao4:
        case PackageLayout::Taobao4Flash:
        case PackageLayout::Taobao4Early:
        case PackageLayout::Taobao4Spelt:
            taobao4Record(it, r);
            break;
        case PackageLayout::Taobao5:
            taobao5Record(it, r);
            // The later releases' columns, each with a value of its own.
            while (r.Count() < plan.cells)
                r.Text(u"附加" + number(static_cast<qint64>(r.Count() - std::size(kTaobao5Columns) + 1)));
            break;
        case PackageLayout::Paipai:
        case PackageLayout::Paipai4:
            paipaiRecord(it, row, options, r);
            if (options.layout == PackageLayout::Paipai4)
                r.Money(it.priceCents + it.priceCents / 5); // 市场价
            break;
        }
        writeRecord(plan, cells, r.Count(), out.Text());
        if (!out.FlushIfFull(error))
            return false;
        if (pictures) {
            // Taobao pictures lie in the folder as NAME.tbi, Paipai ones under
            // the file name their cell holds.
            auto picture = [&](const Picture &p) {
                const QByteArray name = taobao ? ascii(p.TaobaoName()) : ascii(p.PaipaiFile());
                files.Add(folderBytes + name + (taobao ? ".tbi" : ""), SmallJpeg(name.toStdString()));
            };
            for (const Picture &p : it.pictures)
                picture(p);
            if (taobao && it.propertyPicture)
                picture(it.extra);
        }
        if (details) {
            const QByteArray html = gb.encode(QString::fromStdU16String(it.description));
            files.Add(folderBytes + ascii(paipaiDetailFile(row)), html.toStdString());
        }
        if (files.Failed())
            break;
    }
    return files.Finish(error) && out.Close(error);
}
