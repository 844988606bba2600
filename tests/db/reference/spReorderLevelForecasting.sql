-- Shop items whose stock as on a date has fallen to their reorder level or below, with the average daily
-- sales of the 90 days before and the days the stock still covers. Parameter: :asOndate (yyyymmdd).
WITH asOn(day) AS (
    SELECT substr(:asOndate, 1, 4) || '-' || substr(:asOndate, 5, 2) || '-' || substr(:asOndate, 7, 2)
),
position AS (
    SELECT d.ShopID, d.ItemID, d.ReorderLevel,
           coalesce(sum(CASE WHEN m.MovementDate <= asOn.day THEN m.QtyIn - m.QtyOut END), 0) AS Stock,
           coalesce(sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate <= asOn.day
                             AND m.MovementDate > date(asOn.day, '-90 days') THEN m.QtyOut END), 0) / 90.0
               AS AvgDailySales
    FROM aShopItemDetail d CROSS JOIN asOn
    LEFT JOIN aStockMovement m ON m.ShopID = d.ShopID AND m.ItemID = d.ItemID
    GROUP BY d.ShopID, d.ItemID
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
