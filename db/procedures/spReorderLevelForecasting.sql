-- Shop items whose stock as on a date has fallen to their reorder level or below, with the average daily
-- sales of the 90 days before and the days the stock still covers. Parameter: :asOndate (yyyymmdd).
-- Only the movements of the 90 days and after are read, through the date index: the stock as on the date
-- is what the shop holds now (the stock table, kept by the movement triggers) less what moved after it.
WITH asOn(day) AS (
    SELECT substr(:asOndate, 1, 4) || '-' || substr(:asOndate, 5, 2) || '-' || substr(:asOndate, 7, 2)
),
held AS (
    SELECT ShopID, ItemID, sum(Stock) AS Qty FROM MOsShopStock GROUP BY ShopID, ItemID
),
since AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN m.MovementDate > asOn.day THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate <= asOn.day THEN m.QtyOut ELSE 0 END) AS Sold
    FROM asOn CROSS JOIN aStockMovement m
    WHERE m.ShopID IS NOT NULL AND m.MovementDate > date(asOn.day, '-90 days')
    GROUP BY m.ShopID, m.ItemID
),
position AS (
    SELECT d.ShopID, d.ItemID, d.ReorderLevel, coalesce(h.Qty, 0) - coalesce(s.LaterQty, 0) AS Stock,
           coalesce(s.Sold, 0) / 90.0 AS AvgDailySales
    FROM aShopItemDetail d
    LEFT JOIN held h ON h.ShopID = d.ShopID AND h.ItemID = d.ItemID
    LEFT JOIN since s ON s.ShopID = d.ShopID AND s.ItemID = d.ItemID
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
