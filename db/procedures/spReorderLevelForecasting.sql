-- Shop items whose stock as on a date has fallen to their reorder level or below, with the average daily
-- sales of the 90 days before and the days the stock still covers. Parameter: :asOndate (yyyymmdd).
-- Each shop item reads only its own movements of the 90 days and after, through the (shop, item, date)
-- index: the stock as on the date is what the shop holds now (its bin stock table, kept by the movement
-- triggers) less what moved after it. A formula on the shop reaches the shop's items only.
WITH asOn(day) AS (
    SELECT substr(:asOndate, 1, 4) || '-' || substr(:asOndate, 5, 2) || '-' || substr(:asOndate, 7, 2)
),
position AS (
    SELECT d.ShopID, d.ItemID, d.ReorderLevel,
           coalesce((SELECT sum(st.Stock) FROM MOsShopBinStock st WHERE st.ShopID = d.ShopID AND st.ItemID = d.ItemID), 0)
           - coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                       WHERE m.ShopID = d.ShopID AND m.ItemID = d.ItemID AND m.MovementDate > asOn.day), 0) AS Stock,
           coalesce((SELECT sum(m.QtyOut) FROM aStockMovement m
                     WHERE m.ShopID = d.ShopID AND m.ItemID = d.ItemID AND m.MovementType = 'SAL'
                       AND m.MovementDate > date(asOn.day, '-90 days') AND m.MovementDate <= asOn.day), 0) / 90.0
               AS AvgDailySales
    FROM asOn CROSS JOIN aShopItemDetail d
)
SELECT p.ShopID AS shopid, s.ShopName, p.ItemID, i.ItemCode, i.ItemDescription, i.Brand AS brand,
       i.ItemCategoryID AS itemcategoryid, c.CategoryNameDescription, p.Stock, p.ReorderLevel, p.AvgDailySales,
       CASE WHEN p.AvgDailySales > 0 THEN max(p.Stock, 0) / p.AvgDailySales END AS DaysOfCover
FROM position p
JOIN aShops s ON s.ShopID = p.ShopID
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.Active = 1 AND p.Stock <= p.ReorderLevel
ORDER BY s.ShopName, i.ItemCode
