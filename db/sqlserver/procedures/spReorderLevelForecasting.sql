-- Shop items whose stock as on a date (@asOndate, yyyymmdd or yyyy-mm-dd) has fallen to their reorder
-- level or below, with the average daily sales of the 90 days before and the days the stock still covers,
-- on SQL Server: the rows of procedures/spReorderLevelForecasting.sql. Each shop item reads only its own
-- movements of the 90 days and after, through the (shop, item, date) index.
CREATE OR ALTER FUNCTION hqreports.spReorderLevelForecasting(
    @asOndate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH asOn(OnDay) AS (
    SELECT TRY_CAST(NULLIF(@asOndate, '') AS date)
),
position AS (
    SELECT d.ShopID, d.ItemID, d.ReorderLevel,
           coalesce((SELECT sum(st.Stock) FROM MOsShopBinStock st WHERE st.ShopID = d.ShopID AND st.ItemID = d.ItemID), 0)
           - coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                       WHERE m.ShopID = d.ShopID AND m.ItemID = d.ItemID AND m.MovementDate > asOn.OnDay), 0) AS Stock,
           CAST(coalesce((SELECT sum(m.QtyOut) FROM aStockMovement m
                          WHERE m.ShopID = d.ShopID AND m.ItemID = d.ItemID AND m.MovementType = 'SAL'
                            AND m.MovementDate > DATEADD(day, -90, asOn.OnDay) AND m.MovementDate <= asOn.OnDay), 0)
                AS float) / 90 AS AvgDailySales
    FROM asOn CROSS JOIN aShopItemDetail d
)
SELECT p.ShopID AS shopid, s.ShopName, p.ItemID, i.ItemCode, i.ItemDescription, i.Brand AS brand,
       i.ItemCategoryID AS itemcategoryid, c.CategoryNameDescription, p.Stock, p.ReorderLevel, p.AvgDailySales,
       CASE WHEN p.AvgDailySales > 0
            THEN CASE WHEN p.Stock > 0 THEN p.Stock ELSE 0 END / NULLIF(p.AvgDailySales, 0) END AS DaysOfCover
FROM position p
JOIN aShops s ON s.ShopID = p.ShopID
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.Active = 1 AND p.Stock <= p.ReorderLevel;
GO
